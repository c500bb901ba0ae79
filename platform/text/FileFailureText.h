#pragma once
// The one way a failure on a file is told: what could not be done, the file, and why.
//
//     The view settings cannot be saved in "/home/ana/.config/vora/HKEY_CURRENT_USER.hive".
//     Read-only file system
#include <string>
#include <string_view>

#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"

namespace vora::text {

// what, the file in quotes (PrintableText) and a full stop, and on a line of its own the reason.
VORA_EXPORT std::string FileFailureText(std::string_view what, std::string_view file,
                                        std::string_view reason);
// The same with the reason of a failure with code hr (SystemReasonText): the errno behind it
// where this thread noted one, else the code's message text.
VORA_EXPORT std::string FileFailureText(std::string_view what, std::string_view file, HRESULT hr);

}  // namespace vora::text
