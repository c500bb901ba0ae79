#include "anonymizer/OutputFileName.h"

#include <cstdio>
#include <filesystem>

#include "anonymizer/PullFileHeader.h"
#include "platform/text/AsciiCase.h"
#include "platform/text/CodePage.h"
#include "platform/text/Unicode.h"
#include "platform/time/FileTime.h"

std::string DeviceAddressText(uint64_t ethernetId) {
    char text[13];
    std::snprintf(text, sizeof text, "%012llX",
                  static_cast<unsigned long long>(ethernetId & 0xFFFFFFFFFFFFull));
    return text;
}

std::string DateText(uint64_t startTime) {
    const FILETIME fileTime = vora::datetime::FileTimeFromTicks(startTime);
    SYSTEMTIME date;
    if (!FileTimeToSystemTime(&fileTime, &date)) {
        return "000000";
    }
    // "%.4d" of the year, then month and day, the first two characters dropped: a year
    // past 9999 keeps its extra digits, as the monitors' own tools name such files.
    char text[32];
    std::snprintf(text, sizeof text, "%.4d%.2d%.2d", date.wYear, date.wMonth, date.wDay);
    return std::string(text).substr(2);
}

namespace {

std::string ReplaceUnsafeCharacters(const std::string& text) {
    std::string name;
    for (size_t pos = 0; pos < text.size();) {
        const char32_t c = vora::text::DecodeUtf8(text, pos);
        const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
        vora::text::AppendUtf8(name, control || c == U'/' ? U'_' : c);
    }
    return name;
}

std::string CaseNameInUtf8(const PullFileHeader& header) {
    std::optional<std::string> utf8 = vora::text::CodePageToUtf8(header.CodePage, header.CaseName);
    if (!utf8) {
        utf8 = vora::text::CodePageToUtf8(vora::text::kAnsiCodePage, header.CaseName);
    }
    return *utf8;
}

}  // namespace

std::string OutputFileName(const PullFileHeader& header, const std::string& inputPath) {
    std::string extension = ".vo";
    if (vora::text::EqualsIgnoreCaseAscii(std::filesystem::path(inputPath).extension().string(),
                                          ".vof2")) {
        extension = ".vof2";
    } else if (!inputPath.empty()) {
        extension += inputPath.back();
    }
    // One pass over the whole name keeps it a single path component, whatever the case name
    // or the input path's last character hold.
    const std::string name = CaseNameInUtf8(header) + "_" + DateText(header.StartTime) + "_" +
                             DeviceAddressText(header.EthernetId) + extension;
    return vora::text::ToUpperAscii(ReplaceUnsafeCharacters(name));
}
