/*
 * Checks Invoke argument blocks and carries failure details between this thread's error
 * information and EXCEPINFO records.
 */
#include "platform/com/Dispatch.h"

#include "platform/com/ErrorInfo.h"

HRESULT CheckDispParams(const DISPPARAMS& params) {
    // Example: cArgs 1 with cNamedArgs 2 fails, since named arguments are counted within cArgs.
    if ((params.cArgs > 0 && !params.rgvarg) ||
        (params.cNamedArgs > 0 && !params.rgdispidNamedArgs) || params.cNamedArgs > params.cArgs)
        return E_INVALIDARG;
    return S_OK;
}

void FillExcepInfo(EXCEPINFO* excepInfo, HRESULT hr) {
    if (!excepInfo)
        return;
    *excepInfo = EXCEPINFO{};
    excepInfo->scode = hr;
    ComPtr<IErrorInfo> info;
    // When there is no error information, only scode stays set on the cleared record.
    if (GetErrorInfo(0, &info) != S_OK || !info)
        return;
    info->GetSource(&excepInfo->bstrSource);
    info->GetDescription(&excepInfo->bstrDescription);
}

void SetErrorInfoFrom(const EXCEPINFO& excepInfo) {
    if (excepInfo.bstrSource.IsEmpty() && excepInfo.bstrDescription.IsEmpty())
        return;
    SetErrorInfo(
        0, CreateErrorInfo(excepInfo.bstrDescription.View(), excepInfo.bstrSource.View(), GUID_NULL)
               .Get());
}
