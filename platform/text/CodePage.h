#pragma once
// Conversion of recording-file texts from Windows code pages to UTF-8, and back to the
// ANSI code page for the 8-bit tools.
//
// 1252 and 1250 use built-in tables that map every byte as the original platform does:
// the bytes those pages leave undefined map to the code point of the same value (1252
// 0x81 -> U+0081), so no byte is ever lost. The other Windows code pages recordings may
// name (874, 932, 936, 949, 950, 1251, 1253-1258) go through iconv; a byte sequence it
// cannot convert becomes U+FFFD and the rest of the text is kept. A non-empty text never
// converts to an empty one.
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"

namespace vora::text {

// The system's ANSI code page (what the original asked GetACP for).
inline constexpr UINT kAnsiCodePage = 1252;

// True when CodePageToUtf8 can convert with `codePage`: the built-in pages always, the
// iconv pages when the C library offers them. Any other number (0, 99, 65001...) is
// refused, and the caller falls back to kAnsiCodePage.
VORA_EXPORT bool IsCodePageSupported(UINT codePage);

// The UTF-8 form of `bytes` in `codePage`; nullopt when the page is not supported.
VORA_EXPORT std::optional<std::string> CodePageToUtf8(UINT codePage, std::string_view bytes);

// The bytes of `utf8` in one of the built-in single-byte pages (1252, 1250): every
// character the page cannot hold becomes '?', as the platform's default character does.
// nullopt for any other page.
VORA_EXPORT std::optional<std::string> Utf8ToCodePage(UINT codePage, std::string_view utf8);

}  // namespace vora::text
