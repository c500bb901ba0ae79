#pragma once
// Names and texts from outside (file names, arguments, names in the registry, a recording's
// texts) as they may be shown in a box or written to a terminal or a log: a line feed in a
// name must not start a line of its own, an escape sequence must not drive the terminal and
// a bidirectional control must not turn the rest of the line around. Valid UTF-8 letters
// stay as they are; everything that could rewrite the message becomes a C-style escape, so
// the name can still be read back.
#include <string>
#include <string_view>

#include "platform/base/Export.h"

namespace vora::text {

// One name on one line: \n, \r, \t and \\ for those four; \xHH for every other control
// character (C0, DEL and C1) and for every byte of a malformed sequence; \uHHHH for the
// bidirectional controls (U+061C, U+200E, U+200F, U+202A-U+202E, U+2066-U+2069) and the
// line and paragraph separators (U+2028, U+2029).
VORA_EXPORT std::string PrintableText(std::string_view text);

// A whole message, whose own lines stay lines: the same rule, but line feeds and tabs are
// kept and a backslash stays a backslash, so names already made printable pass unchanged.
// Every box and terminal line goes through it, so a name that reached a message without
// PrintableText can still not drive the terminal or turn the text around.
VORA_EXPORT std::string PrintableMessage(std::string_view text);

}  // namespace vora::text
