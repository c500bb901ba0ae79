#pragma once
// Names from outside (file names, arguments) as they may be written to a terminal or a log:
// a newline or an escape sequence in a name must not start a line of its own or drive the
// terminal. Valid UTF-8 letters stay as they are; control characters, the backslash and
// bytes that are not UTF-8 become C-style escapes, so the name can still be read back.
#include <string>
#include <string_view>

#include "platform/base/Export.h"

namespace vora::text {

// \n, \r, \t and \\ for those four; \xHH for every other control character (C0, DEL and
// C1) and for every byte of a malformed sequence.
VORA_EXPORT std::string PrintableText(std::string_view text);

}  // namespace vora::text
