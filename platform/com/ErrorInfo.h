#pragma once
// Error information: the description, source and interface of the last failure on this
// thread. A failing method sets it and returns its HRESULT; the caller takes it with
// GetErrorInfo. Reading takes it away; a later successful call does not clear it, so it
// survives the successful calls a failure travels back through.
//
// The slot lives in the shared vora_com library: every module of the process sees the
// same slot for a thread.
#include <string_view>

#include "platform/base/Export.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"

struct IErrorInfo : IUnknown {
    VORA_INTERFACE(IErrorInfo, IUnknown, "{1CF2B120-547D-101B-8E65-08002B2BC1A1}")
    // The interface that defined the error (GUID_NULL when none).
    virtual HRESULT GetGUID(GUID* pGuid) = 0;
    // Who raised it: the ProgID of the raising class.
    virtual HRESULT GetSource(Bstr* pSource) = 0;
    virtual HRESULT GetDescription(Bstr* pDescription) = 0;

  protected:
    ~IErrorInfo() = default;
};

// Answers whether an interface of the object reports error information.
struct ISupportErrorInfo : IUnknown {
    VORA_INTERFACE(ISupportErrorInfo, IUnknown, "{DF0B3D60-548F-101B-8E65-08002B2BC1A1}")
    // S_OK when failures of riid carry error information, S_FALSE otherwise.
    virtual HRESULT InterfaceSupportsErrorInfo(REFIID riid) = 0;

  protected:
    ~ISupportErrorInfo() = default;
};

// Replaces this thread's error information (null clears it). reserved must be 0.
VORA_EXPORT HRESULT SetErrorInfo(DWORD reserved, IErrorInfo* info);
// Takes this thread's error information: S_OK with it, or S_FALSE and null when there is
// none. The slot is empty afterwards.
VORA_EXPORT HRESULT GetErrorInfo(DWORD reserved, IErrorInfo** info);

// A new error-information object holding the three values.
VORA_EXPORT ComPtr<IErrorInfo> CreateErrorInfo(std::string_view description,
                                               std::string_view source, const IID& iid);

// Sets this thread's error information and returns hr, for `return ReportError(...)` at the
// end of a failing method. source is the raising class's ProgID; iid the interface whose
// method failed, or GUID_NULL.
VORA_EXPORT HRESULT ReportError(std::string_view source, const IID& iid,
                                std::string_view description, HRESULT hr);

// ISupportErrorInfo for a class whose listed interfaces report error information. List it
// among the ComObject interfaces: `ComObject<X, IFoo, SupportErrorInfo<IFoo>>`.
template <class... Supported>
struct SupportErrorInfo : ISupportErrorInfo {
    HRESULT InterfaceSupportsErrorInfo(REFIID riid) override {
        return ((riid == Supported::iid) || ...) ? S_OK : S_FALSE;
    }

  protected:
    ~SupportErrorInfo() = default;
};
