#pragma once
// Creating objects by CLSID or ProgID through the registry and the modules it names.
//
// CoCreateInstance reads HKCR\CLSID\{clsid}\InprocServer32 (default value: the module's
// path), loads that module once per process (it is never unloaded), asks its
// DllGetClassObject for the class object and the class object for the object. Each failure
// has its own HRESULT, and its description is set as the thread's error information
// (source "vora.com"; when the object's own construction fails, the error information the
// class set is kept) and kept for LastCreateError():
//   REGDB_E_CLASSNOTREG    the CLSID is not registered (or clsctx has no in-process server)
//   REGDB_E_READREGDB      the registry could not be read
//   CO_E_DLLNOTFOUND       the module could not be loaded (with the loader's message)
//   CO_E_ERRORINDLL        the module has no DllGetClassObject
//   CLASS_E_CLASSNOTAVAILABLE, CLASS_E_NOAGGREGATION, E_NOINTERFACE, ...: as the module's
//                          class object answers
// CLSIDFromProgID: ProgID names ignore case; a version-independent ProgID follows its CurVer
// to the current version's CLSID. CO_E_CLASSSTRING for an unknown or malformed ProgID.
#include <string>
#include <string_view>

#include "platform/base/Export.h"
#include "platform/com/ComPtr.h"

constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
constexpr DWORD CLSCTX_REMOTE_SERVER = 0x10;
constexpr DWORD CLSCTX_SERVER = CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;
constexpr DWORD CLSCTX_ALL = CLSCTX_SERVER | CLSCTX_INPROC_HANDLER;

// E_POINTER for a null ppv; *ppv is null on every failure.
VORA_EXPORT HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD clsctx, REFIID riid,
                                     void** ppv);
// The class object of a registered class (the first steps of CoCreateInstance).
VORA_EXPORT HRESULT CoGetClassObject(REFCLSID clsid, DWORD clsctx, REFIID riid, void** ppv);
// E_POINTER for a null clsid; *clsid is GUID_NULL on failure.
VORA_EXPORT HRESULT CLSIDFromProgID(std::string_view progId, CLSID* clsid);

// Typed forms: `ComPtr<IFoo> foo; CoCreateInstance(CLSID_Foo, &foo);`
template <class I>
HRESULT CoCreateInstance(REFCLSID clsid, I** out) {
    return CoCreateInstance(clsid, nullptr, CLSCTX_ALL, I::iid, reinterpret_cast<void**>(out));
}
template <class I>
HRESULT CoCreateInstance(std::string_view progId, I** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    CLSID clsid;
    HRESULT hr = CLSIDFromProgID(progId, &clsid);
    if (FAILED(hr)) return hr;
    return CoCreateInstance(clsid, out);
}

namespace vora::com {
// The description of the last creation failure on this thread, kept until the next one.
VORA_EXPORT std::string LastCreateError();
}  // namespace vora::com
