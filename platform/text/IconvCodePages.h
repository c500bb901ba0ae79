#pragma once
// The Windows code pages converted through the C library's iconv.
#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"

namespace vora::text {

// The iconv name of that Windows code page when the C library can convert from it, or
// nullptr (not one of the pages we take from iconv, or not installed).
const char* IconvCharsetFor(UINT codePage);

// Every sequence iconv refuses becomes U+FFFD, one per byte it skips; the rest of the
// text is kept.
std::string IconvToUtf8(const char* charset, std::string_view bytes);

}  // namespace vora::text
