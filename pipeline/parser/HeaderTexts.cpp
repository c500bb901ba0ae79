/*
 * Derives display texts from header values: version ids as release designations or signed
 * decimals, product names by file source, a GUID text built from the Ethernet id and start time,
 * and the incomplete-recording test that scans setup info for an anonymizer entry.
 * IsRecordingIncomplete relies on FindAnonymizerEntry, while the other functions stand alone.
 */
#include "pipeline/parser/HeaderTexts.h"

#include "format/LittleEndian.h"
#include "platform/base/Guid.h"
#include "platform/text/CodePage.h"

namespace vora::parser {

std::string FormatVersionId(uint32_t fileSource, uint32_t id) {
    // Any other source prints the id as signed 32-bit, so 0xFFFFFFFF gives "-1".
    if (fileSource != kFileSourceM10 && fileSource != kFileSourceM20) {
        return std::to_string(static_cast<int32_t>(id));
    }
    // Worked example: id 0x8104 gives 'K' from bit 15, major (0x81 & 0x7F) = 1 and letter 4 + 64,
    // making "K1D".
    std::string s(1, (id & 0x8000) ? 'K' : 'H');
    s += std::to_string((id >> 8) & 0x7F);
    // The revision letter: 1 is 'A'. The byte is a character of the ANSI code page; a
    // byte of 0 would end the text, so it is left out.
    const char letter = static_cast<char>((id & 0xFF) + 64);
    // The char addition wraps, so only a low byte of 192 gives 0 and is dropped.
    if (letter != 0) {
        s += text::CodePageToUtf8(text::kAnsiCodePage, std::string_view(&letter, 1)).value_or("");
    }
    return s;
}

std::string FileSourceString(uint32_t fileSource) {
    switch (fileSource) {
        case kFileSourceM10:
            return "M10 monitor";
        case kFileSourceM20:
            return "M20 monitor";
        case kFileSourceM30:
            return "M30 monitor";
        default:
            break;
    }
    // Unnamed sources below 20 name the source, e.g. 5 gives "Service tool or simulator (source
    // 5)"; 21 and up give "Unknown".
    if (fileSource < kFileSourceM30) {
        return "Service tool or simulator (source " + std::to_string(fileSource) + ")";
    }
    return "Unknown";
}

std::string RecordingGuidString(uint64_t ethernetId, uint64_t startTime) {
    uint8_t b[16];
    // Both values are spread least significant byte first, ethernetId into bytes 0 to 7 and
    // startTime into 8 to 15.
    for (int i = 0; i < 8; ++i) {
        b[i] = static_cast<uint8_t>(ethernetId >> (8 * i));
        b[8 + i] = static_cast<uint8_t>(startTime >> (8 * i));
    }
    GUID g;
    g.Data1 = format::LoadU32(b);
    g.Data2 = format::LoadU16(b + 4);
    g.Data3 = format::LoadU16(b + 6);
    for (int i = 0; i < 8; ++i)
        g.Data4[i] = b[8 + i];
    return GuidToString(g);
}

namespace {
constexpr bool IsWordChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}
}  // namespace

bool FindAnonymizerEntry(std::string_view text, std::string_view& value) {
    constexpr std::string_view kKey = "VOR_ANONYMIZER=\"";
    // Searching again from at + 1 skips a malformed match, so `VOR_ANONYMIZER=""
    // VOR_ANONYMIZER="K5A"` yields "K5A".
    for (size_t at = text.find(kKey); at != std::string_view::npos; at = text.find(kKey, at + 1)) {
        const size_t start = at + kKey.size();
        size_t end = start;
        while (end < text.size() && IsWordChar(text[end]))
            ++end;
        if (end > start && end < text.size() && text[end] == '"') {
            value = text.substr(start, end - start);
            return true;
        }
    }
    return false;
}

bool IsRecordingIncomplete(std::string_view setupInfo) {
    if (setupInfo.find("VorAnonymizer") != std::string_view::npos)
        return false;
    std::string_view v;
    if (!FindAnonymizerEntry(setupInfo, v))
        return true;
    // A value that is not three characters long, or whose series is neither H nor K, counts as
    // complete.
    if (v.size() != 3)
        return false;
    // Plain lexicographic comparison: "H5A" and "H4N" give true, "H4M" and "K3Z" give false.
    return (v[0] == 'H' && v >= "H4N") || (v[0] == 'K' && v >= "K4N");
}

}  // namespace vora::parser
