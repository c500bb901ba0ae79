#pragma once
// UTF-8 and UTF-16 conversions. Text crossing our interfaces is UTF-8; UTF-16 appears
// only in stream forms and in argument files. Every malformed sequence becomes U+FFFD
// and the rest of the text is kept, so a damaged input never loses what follows it.
#include <string>
#include <string_view>

#include "platform/base/Export.h"

namespace vora::text {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Appends the UTF-8 form of `cp`; surrogates and values above U+10FFFF append U+FFFD.
VORA_EXPORT void AppendUtf8(std::string& out, char32_t cp);

// Decodes the code point at `pos` and moves `pos` past it. A malformed sequence gives
// U+FFFD and consumes its longest valid-looking prefix (at least one byte), the usual
// "maximal subpart" rule. `pos` must be below `s.size()`.
VORA_EXPORT char32_t DecodeUtf8(std::string_view s, size_t& pos);

// The same text with every malformed sequence replaced by U+FFFD.
VORA_EXPORT std::string SanitizeUtf8(std::string_view s);

VORA_EXPORT std::u16string Utf8ToUtf16(std::string_view utf8);
VORA_EXPORT std::string Utf16ToUtf8(std::u16string_view utf16);

// UTF-16 little-endian as raw bytes (no byte-order mark is added or removed). An odd
// trailing byte becomes U+FFFD.
VORA_EXPORT std::string Utf16LeToUtf8(std::string_view bytes);
VORA_EXPORT std::string Utf8ToUtf16Le(std::string_view utf8);

}  // namespace vora::text
