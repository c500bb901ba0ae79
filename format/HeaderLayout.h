#pragma once
// The header of a recording file: its two forms, the fields each header version holds, and
// their order. Readers and writers walk the same layout, so the parser, the anonymizer and
// the test builder cannot disagree on where a field lies.
//
// A file starts either with the prefix 54, 5, "VORA" (the newer form) or directly with the
// header length (the older form). The fields after the versions are the same in both forms;
// which of them are present depends on the header version.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vora::format {

enum class HeaderForm : uint8_t { Older, Newer };

enum class HeaderField : uint8_t {
    PrefixWord1,  // u32 54, newer form
    PrefixWord2,  // u32 5, newer form
    Magic,        // "VORA", newer form
    HeaderVersion,
    HeaderLength,
    ContentVersion,
    IgnoredContentWord,  // the older form's third word in version 2: present, not used
    CodePage,
    FileSource,
    SoftwareVersionId,
    CompressionMode,
    Reserved1,
    Reserved2,
    DspSoftwareVersionId,
    DspHardwareVersionId,
    Reserved3,
    StartTime,       // FILETIME, 8 bytes
    TimeZoneOffset,  // s16
    SetupInfo,       // u32 length, then the bytes
    CaseName,        // u32 length, then the bytes
    Reserved4,       // u8
    Reserved5,       // u8
    Reserved6,       // 8 bytes
    EthernetId,      // u64
    Reserved7,       // 12 bytes
};

constexpr bool IsTextField(HeaderField f) {
    return f == HeaderField::SetupInfo || f == HeaderField::CaseName;
}

struct HeaderFieldSpec {
    HeaderField field;
    uint8_t size;  // bytes of the field; for a text, the size of its length word
};

inline constexpr uint32_t kPrefixWord1 = 54;
inline constexpr uint32_t kPrefixWord2 = 5;
inline constexpr uint32_t kMagic = 0x41524F56;  // "VORA" as stored, read little-endian
inline constexpr uint32_t kMinHeaderVersion = 1;
inline constexpr uint32_t kMaxHeaderVersion = 6;
inline constexpr uint32_t kMinContentVersion = 3;
inline constexpr uint32_t kMaxContentVersion = 12;
// From this content version on, a second-form event-log entry carries an acknowledgement.
inline constexpr uint32_t kAcknowledgementContentVersion = 10;
// Version 2 headers carry no content version of their own: it is always this one.
inline constexpr uint32_t kVersion2ContentVersion = 3;

// Bytes needed to tell the form: the first three u32 words.
inline constexpr size_t kFormProbeSize = 12;

constexpr HeaderForm FormOf(uint32_t word0, uint32_t word1, uint32_t word2) {
    return word0 == kPrefixWord1 && word1 == kPrefixWord2 && word2 == kMagic ? HeaderForm::Newer
                                                                             : HeaderForm::Older;
}
// File offset of the `HeaderVersion` word in each form.
constexpr size_t HeaderVersionOffset(HeaderForm form) {
    return form == HeaderForm::Newer ? 12 : 4;
}

// The fields of one header layout in file order. Versions 1 to 6 are defined; version 0
// has the layout of version 1. Any other version has no layout (an empty list).
class HeaderLayout {
  public:
    static constexpr size_t kMaxFields = 25;

    static HeaderLayout Of(HeaderForm form, uint32_t headerVersion);

    const HeaderFieldSpec* begin() const { return fields_.data(); }
    const HeaderFieldSpec* end() const { return fields_.data() + count_; }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

    // The fields before the setup info's length word, and those after the case name's text:
    // the two runs a reader decodes in one go (DecodeFields).
    std::span<const HeaderFieldSpec> FixedFields() const;
    std::span<const HeaderFieldSpec> TailFields() const;
    // Their sizes in bytes.
    size_t FixedPartSize() const;
    size_t TailSize() const;
    // File offset of a field before the texts; npos when absent or after a text.
    static constexpr size_t npos = static_cast<size_t>(-1);
    size_t OffsetOf(HeaderField f) const;
    // Total header size with texts of the given lengths.
    size_t TotalSize(size_t setupInfoLength, size_t caseNameLength) const;

  private:
    void Add(HeaderField f, uint8_t size) { fields_[count_++] = HeaderFieldSpec{f, size}; }

    std::array<HeaderFieldSpec, kMaxFields> fields_{};
    size_t count_ = 0;
};

// Every value a header can hold. Texts are bytes in the file's code page.
struct HeaderValues {
    HeaderForm form = HeaderForm::Newer;
    uint32_t HeaderLength = 0;
    uint32_t HeaderVersion = 0;
    uint32_t ContentVersion = 0;
    uint32_t IgnoredContentWord = 0;
    uint32_t CodePage = 0;
    uint32_t FileSource = 0;
    uint32_t SoftwareVersionId = 0;
    uint32_t CompressionMode = 0;
    uint32_t Reserved1 = 0;
    uint32_t Reserved2 = 0;
    uint32_t DspSoftwareVersionId = 0;
    uint32_t DspHardwareVersionId = 0;
    uint32_t Reserved3 = 0;
    uint64_t StartTime = 0;  // FILETIME in the monitor's local time, as stored
    int16_t TimeZoneOffset = 0;
    std::string SetupInfo;
    std::string CaseName;
    uint8_t Reserved4 = 0;
    uint8_t Reserved5 = 0;
    uint64_t Reserved6 = 0;  // the 8 bytes, read little-endian
    uint64_t EthernetId = 0;
    std::array<uint8_t, 12> Reserved7{};
};

// Decodes one non-text field from `spec.size` bytes into `h`. The prefix words are checked
// by FormOf, not stored.
void DecodeField(HeaderValues& h, const HeaderFieldSpec& spec, const uint8_t* bytes);
// Decodes consecutive non-text fields from `bytes` (e.g. FixedFields or TailFields); returns
// the bytes used.
size_t DecodeFields(HeaderValues& h, std::span<const HeaderFieldSpec> fields, const uint8_t* bytes);
// Appends the header in the form and version `h` holds, with `HeaderLength` as held and the
// content version of a version-2 header left out as the layout says. Nothing is appended
// for a version without a layout.
void EncodeHeader(const HeaderValues& h, std::vector<uint8_t>& out);

}  // namespace vora::format
