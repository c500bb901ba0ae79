#pragma once
// Class information. There are no type libraries on this platform: GetClassInfo answers
// E_NOTIMPL; IProvideClassInfo2::GetGUID answers the default source dispatch interface.
#include <type_traits>

#include "platform/com/Unknown.h"

struct IProvideClassInfo : IUnknown {
    VORA_INTERFACE(IProvideClassInfo, IUnknown, "{B196B283-BAB4-101A-B69C-00AA00341D07}")
    virtual HRESULT GetClassInfo(ITypeInfo** ppTI) = 0;

  protected:
    ~IProvideClassInfo() = default;
};

constexpr DWORD GUIDKIND_DEFAULT_SOURCE_DISP_IID = 1;

struct IProvideClassInfo2 : IProvideClassInfo {
    VORA_INTERFACE(IProvideClassInfo2, IProvideClassInfo, "{A6BC3AC0-DBAA-11CE-9DE3-00AA004BB851}")
    // GUIDKIND_DEFAULT_SOURCE_DISP_IID: the IID of the class's default source when that is a
    // dispatch interface, else GUID_NULL. Any other kind: E_INVALIDARG.
    virtual HRESULT GetGUID(DWORD dwGuidKind, GUID* pGUID) = 0;

  protected:
    ~IProvideClassInfo2() = default;
};

// IProvideClassInfo2 for a class whose default source dispatch interface is SourceDisp,
// or void when its default source is not a dispatch interface (GetGUID gives GUID_NULL).
// List it among the ComObject interfaces: `ComObject<X, IFoo, ProvideClassInfo2<void>>`.
template <class SourceDisp = void>
struct ProvideClassInfo2 : IProvideClassInfo2 {
    HRESULT GetClassInfo(ITypeInfo** ppTI) override {
        if (!ppTI)
            return E_POINTER;
        *ppTI = nullptr;
        return E_NOTIMPL;
    }
    HRESULT GetGUID(DWORD dwGuidKind, GUID* pGUID) override {
        if (!pGUID)
            return E_POINTER;
        *pGUID = GUID_NULL;
        if (dwGuidKind != GUIDKIND_DEFAULT_SOURCE_DISP_IID)
            return E_INVALIDARG;
        if constexpr (!std::is_void_v<SourceDisp>)
            *pGUID = SourceDisp::iid;
        return S_OK;
    }

  protected:
    ~ProvideClassInfo2() = default;
};
