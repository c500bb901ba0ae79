#pragma once
// Reads the header of a pushed recording file step by step: the fixed part, the setup
// info, the case name and the tail. A step is taken only when all its bytes are buffered;
// otherwise the ring is left untouched and the next push resumes at the same step. Values
// appear only when their step is complete.
//
// One of two header readers. This one serves the parser, which is handed the file in
// slices of any size by its input and must show what it can: it resumes across pushes,
// accepts header versions 1 to 6 and content versions 3 to 12, and bounds the texts by what
// its ring can hold. The anonymizer reads the whole file itself and writes the header back
// (anonymizer/PullFileHeader.h), so it keeps every field and has acceptance rules and error
// codes of its own; the two are kept apart so neither program's rules change the other's.
#include <cstddef>
#include <cstdint>
#include <string>

#include "format/HeaderLayout.h"
#include "format/LittleEndian.h"

namespace vora::parser {

enum HeaderState { hsFixed, hsSetupInfo, hsCaseName, hsTail, hsComplete };

// Why a header is refused. The parser turns each into its message.
struct HeaderError {
    enum Kind { InvalidHeaderVersion, InvalidContentVersion, Corrupt };
    Kind kind;
    uint32_t value;
};

class PushFileHeader {
  public:
    // Longest header text a ring of `capacity` bytes is sure to hold when the bytes come
    // in slices of up to `sliceSize`: the text, its length word, and one slice more.
    static constexpr size_t MaxTextLength(size_t capacity, size_t sliceSize) {
        return capacity - sliceSize - 4;
    }

    void Clear() {
        state_ = hsFixed;
        values_ = format::HeaderValues{};
        layout_ = format::HeaderLayout{};
    }

    // Advances as far as the buffered bytes allow; throws HeaderError.
    template <class Ring>
    void ReadFrom(Ring& ring, size_t sliceSize);

    HeaderState State() const { return state_; }
    const format::HeaderValues& Values() const { return values_; }
    bool HasSetupInfo() const { return state_ > hsSetupInfo; }
    bool HasCaseName() const { return state_ > hsCaseName; }

  private:
    template <class Ring>
    bool ReadFixedPart(Ring& ring);
    template <class Ring>
    bool ReadText(Ring& ring, size_t maxLength, std::string& out);
    template <class Ring>
    bool ReadTail(Ring& ring);

    HeaderState state_ = hsFixed;
    format::HeaderValues values_;
    format::HeaderLayout layout_;
};

template <class Ring>
void PushFileHeader::ReadFrom(Ring& ring, size_t sliceSize) {
    const size_t maxText = MaxTextLength(Ring::kCapacity, sliceSize);
    while (state_ != hsComplete) {
        bool done = false;
        switch (state_) {
            case hsFixed:
                done = ReadFixedPart(ring);
                break;
            case hsSetupInfo:
                done = ReadText(ring, maxText, values_.SetupInfo);
                break;
            case hsCaseName:
                done = ReadText(ring, maxText, values_.CaseName);
                break;
            case hsTail:
                done = ReadTail(ring);
                break;
            case hsComplete:
                break;
        }
        if (!done)
            return;
        ring.SaveReadPosition();
        state_ = static_cast<HeaderState>(state_ + 1);
    }
}

template <class Ring>
bool PushFileHeader::ReadFixedPart(Ring& ring) {
    using format::HeaderField;
    uint8_t buf[128];
    const size_t avail = ring.Available();
    if (avail < format::kFormProbeSize)
        return false;
    ring.Peek(0, buf, format::kFormProbeSize);
    const format::HeaderForm form =
        format::FormOf(format::LoadU32(buf), format::LoadU32(buf + 4), format::LoadU32(buf + 8));
    const size_t versionAt = format::HeaderVersionOffset(form);
    if (avail < versionAt + 4)
        return false;
    ring.Peek(versionAt, buf, 4);
    const uint32_t version = format::LoadU32(buf);
    if (version < format::kMinHeaderVersion || version > format::kMaxHeaderVersion) {
        throw HeaderError{HeaderError::InvalidHeaderVersion, version};
    }
    const format::HeaderLayout layout = format::HeaderLayout::Of(form, version);
    const size_t contentAt = layout.OffsetOf(HeaderField::ContentVersion);
    if (contentAt != format::HeaderLayout::npos) {
        if (avail < contentAt + 4)
            return false;
        ring.Peek(contentAt, buf, 4);
        const uint32_t content = format::LoadU32(buf);
        if (content < format::kMinContentVersion || content > format::kMaxContentVersion) {
            throw HeaderError{HeaderError::InvalidContentVersion, content};
        }
    }
    const size_t fixed = layout.FixedPartSize();
    static_assert(sizeof(buf) >= 100);
    if (avail < fixed)
        return false;
    ring.Peek(0, buf, fixed);
    format::HeaderValues v;
    v.form = form;
    format::DecodeFields(v, layout.FixedFields(), buf);
    ring.Skip(fixed);
    values_ = std::move(v);
    layout_ = layout;
    return true;
}

template <class Ring>
bool PushFileHeader::ReadText(Ring& ring, size_t maxLength, std::string& out) {
    if (ring.Available() < 4)
        return false;
    uint8_t word[4];
    ring.Peek(0, word, 4);
    const uint32_t length = format::LoadU32(word);
    // Checked before anything is allocated: a length that can never be buffered is damage.
    if (length > maxLength)
        throw HeaderError{HeaderError::Corrupt, length};
    if (ring.Available() - 4 < length)
        return false;
    ring.Skip(4);
    out.resize(length);
    ring.Peek(0, reinterpret_cast<uint8_t*>(out.data()), length);
    ring.Skip(length);
    return true;
}

template <class Ring>
bool PushFileHeader::ReadTail(Ring& ring) {
    const size_t size = layout_.TailSize();
    if (ring.Available() < size)
        return false;
    uint8_t buf[32];
    ring.Peek(0, buf, size);
    format::DecodeFields(values_, layout_.TailFields(), buf);
    ring.Skip(size);
    return true;
}

}  // namespace vora::parser
