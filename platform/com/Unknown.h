#pragma once
// IUnknown and IDispatch, the roots of every interface.
//
// An interface is an abstract struct deriving from its base interface, declaring its id
// and base with VORA_INTERFACE:
//
//     struct IRecording : IDispatch {
//         VORA_INTERFACE(IRecording, IDispatch, "{...}")
//         virtual HRESULT get_Title(Bstr* pVal) = 0;
//     };
//
// ComObject (ComObject.h) uses the declared base chain to answer QueryInterface.
#include "platform/base/Guid.h"
#include "platform/base/HResult.h"

#define VORA_INTERFACE(Name, BaseName, guid)    \
    static constexpr GUID iid = MakeGuid(guid); \
    using InterfaceBase = BaseName;

struct IUnknown {
    static constexpr GUID iid = MakeGuid("{00000000-0000-0000-C000-000000000046}");
    using InterfaceBase = void;
    virtual HRESULT QueryInterface(REFIID riid, void** ppv) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

    // Typed QueryInterface.
    template <class Q>
    HRESULT QueryInterface(Q** pp) {
        return QueryInterface(Q::iid, reinterpret_cast<void**>(pp));
    }

  protected:
    ~IUnknown() = default;
};

inline constexpr GUID IID_IUnknown = IUnknown::iid;

class Variant;
struct EXCEPINFO;  // platform/com/Dispatch.h

// Arguments of IDispatch::Invoke, in reverse order as on the original platform. Named
// arguments come first in rgvarg; their ids are in rgdispidNamedArgs.
struct DISPPARAMS {
    Variant* rgvarg = nullptr;
    DISPID* rgdispidNamedArgs = nullptr;
    UINT cArgs = 0;
    UINT cNamedArgs = 0;
};

constexpr uint16_t DISPATCH_METHOD = 1;
constexpr uint16_t DISPATCH_PROPERTYGET = 2;
constexpr uint16_t DISPATCH_PROPERTYPUT = 4;
constexpr DISPID DISPID_VALUE = 0;
constexpr DISPID DISPID_UNKNOWN = -1;
constexpr DISPID DISPID_PROPERTYPUT = -3;  // the named argument that carries a put's value
constexpr DISPID DISPID_NEWENUM = -4;

// Type information is never produced here (there are no type libraries on this platform);
// the interface exists for the shapes that name it.
struct ITypeInfo : IUnknown {
    static constexpr GUID iid = MakeGuid("{00020401-0000-0000-C000-000000000046}");
    using InterfaceBase = IUnknown;

  protected:
    ~ITypeInfo() = default;
};

// No type libraries and no late binding by name on this platform: a dual interface answers
// QueryInterface(IID_IDispatch), and Invoke/GetIDsOfNames are implemented only by the
// classes that are really called that way. Everyone else gets these defaults.
//
// Invoke's contract, for those who implement it: params is the argument block (a count
// without its array is refused, see CheckDispParams); result, excepInfo and argErr may each
// be null. When a member fails with an exception and excepInfo is given, it describes the
// failure; argErr receives the index in rgvarg of an argument that did not convert.
struct IDispatch : IUnknown {
    static constexpr GUID iid = MakeGuid("{00020400-0000-0000-C000-000000000046}");
    using InterfaceBase = IUnknown;
    // 0: no type information to offer.
    virtual HRESULT GetTypeInfoCount(UINT* pctinfo) {
        if (!pctinfo)
            return E_POINTER;
        *pctinfo = 0;
        return S_OK;
    }
    virtual HRESULT GetTypeInfo(UINT /*index*/, LCID /*lcid*/, ITypeInfo** ppTInfo) {
        if (!ppTInfo)
            return E_POINTER;
        *ppTInfo = nullptr;
        return E_NOTIMPL;
    }
    virtual HRESULT GetIDsOfNames(const char* name, DISPID* dispid) {
        if (!dispid)
            return E_POINTER;
        *dispid = DISPID_UNKNOWN;
        return DISP_E_UNKNOWNNAME;
    }
    virtual HRESULT Invoke(DISPID /*dispid*/, uint16_t /*flags*/, DISPPARAMS* /*params*/,
                           Variant* /*result*/, EXCEPINFO* /*excepInfo*/, UINT* /*argErr*/) {
        return DISP_E_MEMBERNOTFOUND;
    }

  protected:
    ~IDispatch() = default;
};

inline constexpr GUID IID_IDispatch = IDispatch::iid;
