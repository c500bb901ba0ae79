/*
 * Reads the thread's error information once, preferring its non-empty description over the system
 * text for `hr`; ForgetEarlierFailure clears that information.
 */
#include "viewer/failures/FailureText.h"

#include "platform/com/ErrorInfo.h"

std::string FailureText(HRESULT hr) {
    ComPtr<IErrorInfo> info;
    Bstr description;
    if (GetErrorInfo(0, &info) == S_OK && info && SUCCEEDED(info->GetDescription(&description)) &&
        !description.IsEmpty()) {
        return description.Str();
    }
    return SystemMessageText(hr);
}

void ForgetEarlierFailure() {
    SetErrorInfo(0, nullptr);
}
