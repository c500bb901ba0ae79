/*
 * Builds the list of header fields for each version and uses that one list both to read and to
 * write headers. Of appends fields in file order for a given form and version. FixedFields and
 * TailFields split the list around the two text fields, so a reader can decode each fixed-size run
 * with DecodeFields and handle the texts between them. NumberOf maps each 4-byte numeric field to
 * its member, so that DecodeField and EncodeHeader share one table and keep their own switches
 * only for the other widths.
 */
#include "format/HeaderLayout.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "format/LittleEndian.h"

namespace vora::format {

HeaderLayout HeaderLayout::Of(HeaderForm form, uint32_t headerVersion) {
    HeaderLayout l;
    // A version above 6 returns the empty layout, which EncodeHeader then writes as nothing.
    if (headerVersion > kMaxHeaderVersion)
        return l;
    // Version 0 takes the layout of version 1.
    const uint32_t v = std::max<uint32_t>(headerVersion, 1);
    using F = HeaderField;
    if (form == HeaderForm::Newer) {
        l.Add(F::PrefixWord1, 4);
        l.Add(F::PrefixWord2, 4);
        l.Add(F::Magic, 4);
        l.Add(F::HeaderVersion, 4);
        l.Add(F::HeaderLength, 4);
        // Newer-form version 2 has no content-version word, while the older form keeps a word in
        // that place that is read but not used.
        if (v != 2)
            l.Add(F::ContentVersion, 4);
    } else {
        l.Add(F::HeaderLength, 4);
        l.Add(F::HeaderVersion, 4);
        l.Add(v == 2 ? F::IgnoredContentWord : F::ContentVersion, 4);
    }
    // The code page appears from version 4.
    if (v >= 4)
        l.Add(F::CodePage, 4);
    l.Add(F::FileSource, 4);
    l.Add(F::SoftwareVersionId, 4);
    // Version 6 moves the compression mode ahead of the DSP ids and puts Reserved3 in its old
    // place after them.
    if (v == 6) {
        l.Add(F::CompressionMode, 4);
        l.Add(F::Reserved1, 4);
        l.Add(F::Reserved2, 4);
    }
    l.Add(F::DspSoftwareVersionId, 4);
    l.Add(F::DspHardwareVersionId, 4);
    l.Add(v == 6 ? F::Reserved3 : F::CompressionMode, 4);
    l.Add(F::StartTime, 8);
    if (v == 6)
        l.Add(F::TimeZoneOffset, 2);
    l.Add(F::SetupInfo, 4);
    l.Add(F::CaseName, 4);
    l.Add(F::Reserved4, 1);
    // Version 6 drops Reserved5 and Reserved6.
    if (v <= 5) {
        l.Add(F::Reserved5, 1);
        l.Add(F::Reserved6, 8);
    }
    if (v >= 2) {
        l.Add(F::EthernetId, 8);
        l.Add(F::Reserved7, 12);
    }
    // Example, newer form version 1: 24 bytes of prefix and versions, 8 for source and software,
    // 12 for DSP and compression, 8 for the start time (fixed part 52), then two 4-byte length
    // words, then a 10-byte tail, 70 in all.
    return l;
}

namespace {

size_t SizeOf(std::span<const HeaderFieldSpec> fields) {
    size_t n = 0;
    for (const HeaderFieldSpec& s : fields)
        n += s.size;
    return n;
}

}  // namespace

std::span<const HeaderFieldSpec> HeaderLayout::FixedFields() const {
    // With an empty layout, find_if returns end() and the fixed span is empty.
    const HeaderFieldSpec* setupInfo = std::find_if(
        begin(), end(), [](const HeaderFieldSpec& s) { return s.field == HeaderField::SetupInfo; });
    return {begin(), setupInfo};
}

std::span<const HeaderFieldSpec> HeaderLayout::TailFields() const {
    const HeaderFieldSpec* caseName = std::find_if(
        begin(), end(), [](const HeaderFieldSpec& s) { return s.field == HeaderField::CaseName; });
    // A layout without CaseName yields an empty span instead of stepping past end().
    return {caseName == end() ? end() : caseName + 1, end()};
}

size_t HeaderLayout::FixedPartSize() const {
    return SizeOf(FixedFields());
}

size_t HeaderLayout::TailSize() const {
    return SizeOf(TailFields());
}

size_t HeaderLayout::OffsetOf(HeaderField f) const {
    size_t n = 0;
    for (const HeaderFieldSpec& s : *this) {
        // Offsets past a text depend on its length, so the walk stops at the first text field.
        if (IsTextField(s.field))
            return npos;
        if (s.field == f)
            return n;
        n += s.size;
    }
    return npos;
}

size_t HeaderLayout::TotalSize(size_t setupInfoLength, size_t caseNameLength) const {
    // Text specs add only their 4-byte length words. For example, newer version 1 sums to 70, so
    // texts of 3 and 5 bytes give 78.
    return setupInfoLength + caseNameLength + SizeOf({begin(), end()});
}

namespace {

// The integer member behind a numeric field, or null for the byte-array fields.
template <class H>
auto* NumberOf(H& h, HeaderField f) {
    using F = HeaderField;
    using U32 = std::conditional_t<std::is_const_v<H>, const uint32_t, uint32_t>;
    // Casting every case to U32* gives all branches one return type, const when H is const, so the
    // same switch serves both decoding and encoding.
    switch (f) {
        case F::HeaderVersion:
            return static_cast<U32*>(&h.HeaderVersion);
        case F::HeaderLength:
            return static_cast<U32*>(&h.HeaderLength);
        case F::ContentVersion:
            return static_cast<U32*>(&h.ContentVersion);
        case F::IgnoredContentWord:
            return static_cast<U32*>(&h.IgnoredContentWord);
        case F::CodePage:
            return static_cast<U32*>(&h.CodePage);
        case F::FileSource:
            return static_cast<U32*>(&h.FileSource);
        case F::SoftwareVersionId:
            return static_cast<U32*>(&h.SoftwareVersionId);
        case F::CompressionMode:
            return static_cast<U32*>(&h.CompressionMode);
        case F::Reserved1:
            return static_cast<U32*>(&h.Reserved1);
        case F::Reserved2:
            return static_cast<U32*>(&h.Reserved2);
        case F::DspSoftwareVersionId:
            return static_cast<U32*>(&h.DspSoftwareVersionId);
        case F::DspHardwareVersionId:
            return static_cast<U32*>(&h.DspHardwareVersionId);
        case F::Reserved3:
            return static_cast<U32*>(&h.Reserved3);
        default:
            // Any field that is not a u32 gives null, which sends the callers to their own switch.
            return static_cast<U32*>(nullptr);
    }
}

}  // namespace

void DecodeField(HeaderValues& h, const HeaderFieldSpec& spec, const uint8_t* p) {
    using F = HeaderField;
    if (uint32_t* n = NumberOf(h, spec.field)) {
        *n = LoadU32(p);
        // Neither version-2 layout has a ContentVersion word to overwrite this later, so the fixed
        // value 3 stands.
        if (spec.field == F::HeaderVersion && h.HeaderVersion == 2) {
            h.ContentVersion = kVersion2ContentVersion;
        }
        return;
    }
    switch (spec.field) {
        case F::StartTime:
            h.StartTime = LoadU64(p);
            break;
        case F::TimeZoneOffset:
            h.TimeZoneOffset = LoadS16(p);
            break;
        case F::Reserved4:
            h.Reserved4 = p[0];
            break;
        case F::Reserved5:
            h.Reserved5 = p[0];
            break;
        case F::Reserved6:
            h.Reserved6 = LoadU64(p);
            break;
        case F::EthernetId:
            h.EthernetId = LoadU64(p);
            break;
        case F::Reserved7:
            std::memcpy(h.Reserved7.data(), p, h.Reserved7.size());
            break;
        default:
            // The size of a skipped field still advances the offset in DecodeFields.
            break;  // prefix words and texts
    }
}

// Nothing is bounds-checked, so bytes must hold at least the sum of the specs' sizes.
size_t DecodeFields(HeaderValues& h, std::span<const HeaderFieldSpec> fields,
                    const uint8_t* bytes) {
    size_t n = 0;
    for (const HeaderFieldSpec& s : fields) {
        // Each field starts where the previous one ended, following the spec sizes only.
        DecodeField(h, s, bytes + n);
        n += s.size;
    }
    return n;
}

void EncodeHeader(const HeaderValues& h, std::vector<uint8_t>& out) {
    using F = HeaderField;
    ByteWriter w(out);
    // Writing in the order Of gives lets a reader walk the same layout back.
    for (const HeaderFieldSpec& s : HeaderLayout::Of(h.form, h.HeaderVersion)) {
        if (const uint32_t* n = NumberOf(h, s.field)) {
            w.U32(*n);
            continue;
        }
        switch (s.field) {
            case F::PrefixWord1:
                w.U32(kPrefixWord1);
                break;
            case F::PrefixWord2:
                w.U32(kPrefixWord2);
                break;
            case F::Magic:
                w.U32(kMagic);
                break;
            case F::StartTime:
                w.U64(h.StartTime);
                break;
            case F::TimeZoneOffset:
                w.S16(h.TimeZoneOffset);
                break;
            case F::SetupInfo:
                // A text is written as a u32 byte count and then the bytes, so its size in the
                // spec covers only the count.
                w.U32(static_cast<uint32_t>(h.SetupInfo.size())).Bytes(h.SetupInfo);
                break;
            case F::CaseName:
                w.U32(static_cast<uint32_t>(h.CaseName.size())).Bytes(h.CaseName);
                break;
            case F::Reserved4:
                w.U8(h.Reserved4);
                break;
            case F::Reserved5:
                w.U8(h.Reserved5);
                break;
            case F::Reserved6:
                w.U64(h.Reserved6);
                break;
            case F::EthernetId:
                w.U64(h.EthernetId);
                break;
            case F::Reserved7:
                w.Bytes(h.Reserved7);
                break;
            default:
                break;
        }
    }
}

}  // namespace vora::format
