#pragma once
// What IDispatch::Invoke needs besides the interface itself: the exception record a failing
// member fills, the check of an argument block, and the bridge between an exception record
// and this thread's error information.
#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"
#include "platform/com/Bstr.h"
#include "platform/com/Unknown.h"

// Describes a member's failure to the caller of Invoke (DISP_E_EXCEPTION and the like).
struct EXCEPINFO {
    WORD wCode = 0;  // 0: scode holds the failure
    WORD wReserved = 0;
    Bstr bstrSource;
    Bstr bstrDescription;
    Bstr bstrHelpFile;
    DWORD dwHelpContext = 0;
    SCODE scode = 0;
};

// S_OK for a sound argument block; E_INVALIDARG when a count has no array behind it or there
// are more named arguments than arguments. A null block is the caller's case to decide.
VORA_EXPORT HRESULT CheckDispParams(const DISPPARAMS& params);

// For a member that failed with hr: fills *excepInfo (when given) from this thread's error
// information, which it takes (source, description; no help file), with scode hr. Without
// error information only scode is set.
VORA_EXPORT void FillExcepInfo(EXCEPINFO* excepInfo, HRESULT hr);

// Makes an exception record this thread's error information (interface GUID_NULL), as a
// caller of Invoke reports a callee's failure onwards. A record without source and
// description leaves the error information as it is.
VORA_EXPORT void SetErrorInfoFrom(const EXCEPINFO& excepInfo);
