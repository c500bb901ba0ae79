/*
 * Applies the one-character ASCII folds to whole strings, and compares two strings byte by byte
 * after folding both to upper case.
 */
#include "platform/text/AsciiCase.h"

#include <algorithm>

namespace vora::text {

std::string ToUpperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = ToUpperAscii(c);
    return out;
}

std::string ToLowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = ToLowerAscii(c);
    return out;
}

int CompareIgnoreCaseAscii(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // Compared as unsigned so bytes 0x80-0xFF sort after every ASCII byte instead of before
        // it.
        const auto x = static_cast<unsigned char>(ToUpperAscii(a[i]));
        const auto y = static_cast<unsigned char>(ToUpperAscii(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    // When all shared bytes are equal, the shorter string sorts first, so "ab" < "ABC".
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

}  // namespace vora::text
