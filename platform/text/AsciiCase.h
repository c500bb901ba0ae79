#pragma once
// Case-insensitive comparison of ASCII letters only (registry names, ProgIDs, MIME
// types, command-line flags). Bytes outside A-Z/a-z compare as they are, so the result
// never depends on the process locale.
#include <string>
#include <string_view>

#include "platform/base/Export.h"

namespace vora::text {

constexpr char ToUpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}
constexpr char ToLowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

VORA_EXPORT std::string ToUpperAscii(std::string_view s);
VORA_EXPORT std::string ToLowerAscii(std::string_view s);

// <0, 0 or >0. Letters are folded to upper case before comparing, as the registry
// orders its names, so "_" sorts after "A" and after "a".
VORA_EXPORT int CompareIgnoreCaseAscii(std::string_view a, std::string_view b);

inline bool EqualsIgnoreCaseAscii(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CompareIgnoreCaseAscii(a, b) == 0;
}

// Orders std::map / std::set keys case-insensitively; transparent, so a map keyed by
// std::string can be searched with a string_view.
struct LessIgnoreCaseAscii {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const {
        return CompareIgnoreCaseAscii(a, b) < 0;
    }
};

}  // namespace vora::text
