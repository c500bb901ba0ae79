/*
 * Keeps one error-information object per thread. ReportError builds an ErrorInfoObject through
 * CreateErrorInfo and stores it with SetErrorInfo. GetErrorInfo hands the stored reference to the
 * caller and empties the slot. The object only holds copies of the three values it was made with
 * and gives them back on request.
 */
#include "platform/com/ErrorInfo.h"

#include <string>

#include "platform/com/ComObject.h"

namespace {

// The strings are copied at construction, so the caller's string_views need not outlive the
// object; each getter builds a new Bstr from the stored copy.
class ErrorInfoObject : public ComObject<ErrorInfoObject, IErrorInfo> {
  public:
    ErrorInfoObject(std::string_view description, std::string_view source, const IID& iid)
        : description_(description), source_(source), iid_(iid) {}

    HRESULT GetGUID(GUID* pGuid) override {
        if (!pGuid)
            return E_POINTER;
        *pGuid = iid_;
        return S_OK;
    }
    HRESULT GetSource(Bstr* pSource) override {
        if (!pSource)
            return E_POINTER;
        *pSource = Bstr(source_);
        return S_OK;
    }
    HRESULT GetDescription(Bstr* pDescription) override {
        if (!pDescription)
            return E_POINTER;
        *pDescription = Bstr(description_);
        return S_OK;
    }

  private:
    std::string description_;
    std::string source_;
    IID iid_;
};

// One slot per thread for the whole process: this library is loaded once, and every module
// links it.
thread_local ComPtr<IErrorInfo> t_errorInfo;

}  // namespace

HRESULT SetErrorInfo(DWORD reserved, IErrorInfo* info) {
    if (reserved != 0)
        return E_INVALIDARG;
    // Take the old one out before releasing it: its destructor may set error information.
    ComPtr<IErrorInfo> old = std::move(t_errorInfo);
    t_errorInfo = info;
    return S_OK;
}

HRESULT GetErrorInfo(DWORD reserved, IErrorInfo** info) {
    if (!info)
        return E_POINTER;
    *info = nullptr;
    // The out-pointer is nulled before the reserved check, so even an E_INVALIDARG call leaves
    // *info null.
    if (reserved != 0)
        return E_INVALIDARG;
    *info = t_errorInfo.Detach();
    return *info ? S_OK : S_FALSE;
}

ComPtr<IErrorInfo> CreateErrorInfo(std::string_view description, std::string_view source,
                                   const IID& iid) {
    return ComPtr<IErrorInfo>(ErrorInfoObject::CreateObject(description, source, iid));
}

HRESULT ReportError(std::string_view source, const IID& iid, std::string_view description,
                    HRESULT hr) {
    // The temporary ComPtr lives until the end of this statement, so the object is already in the
    // slot when the temporary lets go of it; reserved is 0, so SetErrorInfo's result is dropped.
    SetErrorInfo(0, CreateErrorInfo(description, source, iid).Get());
    return hr;
}
