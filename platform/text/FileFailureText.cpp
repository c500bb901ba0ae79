/*
 * Builds a file failure message; the HRESULT form turns the code into reason text and then uses
 * the same layout.
 */
#include "platform/text/FileFailureText.h"

#include "platform/base/SystemReason.h"
#include "platform/text/PrintableText.h"

namespace vora::text {

std::string FileFailureText(std::string_view what, std::string_view file,
                            std::string_view reason) {
    std::string text(what);
    text += " \"";
    // PrintableText keeps a line feed or control byte in the name from breaking the message's
    // layout.
    text += PrintableText(file);
    text += "\".\n";
    text += reason;
    return text;
}

std::string FileFailureText(std::string_view what, std::string_view file, HRESULT hr) {
    return FileFailureText(what, file, SystemReasonText(hr));
}

}  // namespace vora::text
