/*
 * Scans an INI-style file line by line for one integer. Bracketed lines switch whether the
 * following lines belong to the wanted section, and the first matching key inside it returns its
 * parsed value.
 */
#include "anonymizer/mt/ProfileFile.h"

#include <cctype>
#include <climits>
#include <sstream>
#include <string_view>

#include "platform/posix/OutsideFile.h"
#include "platform/text/AsciiCase.h"

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) {
        s.remove_prefix(1);
    }
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) {
        s.remove_suffix(1);
    }
    return s;
}

// Reads an optional sign, then digits up to the first non-digit: "12abc" gives 12, "-7" gives -7,
// and "abc" or "+" gives 0.
int ParseLeadingInt(std::string_view s) {
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    long long value = 0;
    for (const char c : s) {
        if (c < '0' || c > '9') {
            break;
        }
        value = value * 10 + (c - '0');
        // Stops at INT_MAX so the value fits in int; the sign is applied afterwards, giving
        // -INT_MAX at the low end.
        if (value > INT_MAX) {
            value = INT_MAX;
            break;
        }
    }
    return static_cast<int>(negative ? -value : value);
}

}  // namespace

int ReadProfileInt(const std::string& path, const std::string& section, const std::string& key,
                   int defaultValue) {
    // An INI file is a few lines; the cap only keeps a wrong file out of the memory.
    constexpr uint64_t kMaxProfileSize = 1 << 20;
    OutsideFile file = OpenOutsideFile(path, kMaxProfileSize);
    std::string bytes;
    if (!ReadOutsideFile(file, bytes)) {
        return defaultValue;
    }
    std::istringstream in(bytes);
    bool inSection = false;
    std::string line;
    while (std::getline(in, line)) {
        // Trimming also drops the '\r' of CRLF lines, which would otherwise keep a header's last
        // character from being ']' and stay in keys and values.
        const std::string_view text = Trim(line);
        if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
            inSection =
                vora::text::EqualsIgnoreCaseAscii(Trim(text.substr(1, text.size() - 2)), section);
            continue;
        }
        const size_t equals = text.find('=');
        // Keys before any section header never match, since inSection starts false; a later
        // duplicate of the key is never read.
        if (inSection && equals != std::string_view::npos &&
            vora::text::EqualsIgnoreCaseAscii(Trim(text.substr(0, equals)), key)) {
            return ParseLeadingInt(Trim(text.substr(equals + 1)));
        }
    }
    return defaultValue;
}
