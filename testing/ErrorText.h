#pragma once
// The description of the error the last failing call on this thread left behind; the error
// is taken, so a second call sees none. Empty when there is none.
#include <string>

#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ErrorInfo.h"

namespace vora::testing {

inline std::string TakeErrorText() {
    ComPtr<IErrorInfo> info;
    Bstr text;
    if (GetErrorInfo(0, &info) == S_OK && info)
        info->GetDescription(&text);
    return text.Str();
}

}  // namespace vora::testing
