#pragma once
// The parser's part of the machine-wide format table: for each MIME type it claims, the
// value "Parser" naming the parser class. The adapter module writes "Adapter" beside it.
#include "platform/com/HResult.h"

namespace vora::parser {

inline constexpr const char* kSupportedFormatsKey = "SOFTWARE\\Tavrolin Vidavov\\Supported Formats";

struct FormatEntry {
    const char* mimeType;
    const char* parserProgId;
};

// Only the first names a class of this module; the others are written all the same.
inline constexpr FormatEntry kParserFormats[] = {
    {"application/x-vora", "VORAParser.VorParser"},
    {"application/x-voratrainer", "VORAParser.VtrParser"},
    {"application/x-voratrainer-q", "VORAParser.KqzParser"},
};

// Writes (true) or removes (false) this module's values. Removing deletes only the
// "Parser" values, and a MIME-type key only once nothing is left in it.
HRESULT RegisterSupportedFormats(bool doRegister);

}  // namespace vora::parser
