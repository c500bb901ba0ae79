/*
 * Turns a CLSID into an object: it finds the module path registered under HKCR, gets
 * DllGetClassObject from ModuleLoader, asks that for the class factory and the factory for the
 * object. ProgIDs are first resolved to CLSIDs through HKCR, following CurVer links. Almost every
 * failure passes through Fail, which stores the description for LastCreateError and sets it as the
 * thread's error information. The exception is the class's own creation failure, which updates
 * only the stored description so the class's error information survives.
 */
#include "platform/com/ComCreate.h"

#include "platform/com/ClassFactory.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/ModuleClassTable.h"
#include "platform/com/ModuleLoader.h"
#include "platform/registry/RegKey.h"
#include "platform/text/PrintableText.h"

namespace {

// Overwritten by each recorded failure and never cleared on success.
thread_local std::string t_lastCreateError;

constexpr std::string_view kSource = "vora.com";

// Records why a creation failed, sets it as the thread's error information and passes the
// HRESULT on.
HRESULT Fail(HRESULT hr, std::string message) {
    // The message is stored first, and ReportError then reads it from the stored string.
    t_lastCreateError = std::move(message);
    return ReportError(kSource, GUID_NULL, t_lastCreateError, hr);
}

// Registry answers that mean the entry is not there, as opposed to a registry that cannot be
// read.
bool IsAbsent(DWORD rc) {
    // A default value that is not a string, or a deleted key, counts as unregistered rather than
    // as a read failure.
    return rc == ERROR_FILE_NOT_FOUND || rc == ERROR_UNSUPPORTED_TYPE || rc == ERROR_KEY_DELETED;
}

// The purpose goes before the period: rc 5 with " to find the class X" gives "The registry cannot
// be read (error 5) to find the class X.".
HRESULT FailRegistryRead(DWORD rc, const std::string& purpose = {}) {
    return Fail(REGDB_E_READREGDB,
                "The registry cannot be read (error " + std::to_string(rc) + ")" + purpose + ".");
}

// The module path registered for a class.
HRESULT FindInprocServer(REFCLSID clsid, std::string* path) {
    std::string name = GuidToString(clsid);
    RegKey key;
    DWORD rc = RegKey::Open(HKEY_CLASSES_ROOT, "CLSID\\" + name + "\\InprocServer32", &key);
    if (rc == ERROR_SUCCESS)
        rc = key.QueryString("", path);
    // An empty default value is treated as no entry, so it reports REGDB_E_CLASSNOTREG.
    if (rc == ERROR_SUCCESS && path->empty())
        rc = ERROR_FILE_NOT_FOUND;
    if (IsAbsent(rc))
        return Fail(REGDB_E_CLASSNOTREG, "The class " + name + " is not registered.");
    if (rc != ERROR_SUCCESS)
        return FailRegistryRead(rc, " to find the class " + name);
    return S_OK;
}

}  // namespace

namespace vora::com {
std::string LastCreateError() {
    return t_lastCreateError;
}
}  // namespace vora::com

HRESULT CoGetClassObject(REFCLSID clsid, DWORD clsctx, REFIID riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    // Any context without the in-process bit fails, for example CLSCTX_LOCAL_SERVER alone;
    // CLSCTX_ALL includes the bit.
    if (!(clsctx & CLSCTX_INPROC_SERVER))
        return Fail(REGDB_E_CLASSNOTREG, "Only in-process servers exist on this platform.");
    std::string path;
    if (HRESULT hr = FindInprocServer(clsid, &path); FAILED(hr))
        return hr;

    void* entry = nullptr;
    std::string message;
    HRESULT hr =
        vora::com::ModuleLoader::Instance().FindEntry(path, "DllGetClassObject", &entry, &message);
    // The loader's own message describes the load failure.
    if (FAILED(hr))
        return Fail(hr, message);
    hr = reinterpret_cast<DllGetClassObjectFn>(entry)(clsid, riid, ppv);
    // Cleared in case the module wrote a pointer before failing.
    if (FAILED(hr)) {
        *ppv = nullptr;
        return Fail(hr, "The module \"" + vora::text::PrintableText(path) +
                            "\" gives no class object for " + GuidToString(clsid) + " (" +
                            FormatHResult(hr) + ").");
    }
    return hr;
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD clsctx, REFIID riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    ComPtr<IClassFactory> factory;
    // Registry and load failures were already recorded by CoGetClassObject.
    HRESULT hr = CoGetClassObject(clsid, clsctx, IID_IClassFactory, factory.AsVoidOut());
    if (FAILED(hr))
        return hr;
    hr = factory->CreateInstance(outer, riid, ppv);
    if (SUCCEEDED(hr))
        return hr;
    *ppv = nullptr;
    std::string cls = GuidToString(clsid);
    if (hr == E_NOINTERFACE)
        return Fail(hr, "The class " + cls + " does not implement the interface " +
                            GuidToString(riid) + ".");
    if (hr == CLASS_E_NOAGGREGATION)
        return Fail(hr, "The class " + cls + " cannot be aggregated.");
    // The class's own failure: its error information, if it set any, is the one to keep.
    t_lastCreateError =
        "Creating an object of the class " + cls + " failed (" + FormatHResult(hr) + ").";
    return hr;
}

HRESULT CLSIDFromProgID(std::string_view progId, CLSID* clsid) {
    if (!clsid)
        return E_POINTER;
    *clsid = GUID_NULL;
    std::string quoted = "\"" + std::string(progId) + "\"";
    // A ProgID is one key name: a backslash would walk into other keys.
    if (progId.empty() || progId.size() > 255 || progId.find('\\') != std::string_view::npos)
        return Fail(CO_E_CLASSSTRING, "The ProgID " + quoted + " is malformed.");

    RegKey key;
    DWORD rc = RegKey::Open(HKEY_CLASSES_ROOT, progId, &key);
    // An invalid key name is reported like an unknown ProgID.
    if (rc == ERROR_INVALID_PARAMETER || rc == ERROR_FILE_NOT_FOUND)
        return Fail(CO_E_CLASSSTRING, "The ProgID " + quoted + " is not registered.");
    if (rc != ERROR_SUCCESS)
        return FailRegistryRead(rc);

    // A version-independent ProgID names its current version; follow it (a few steps at most,
    // so a loop of CurVer keys ends).
    for (int hop = 0; hop < 4; ++hop) {
        RegKey curVer, target;
        std::string next;
        // Any gap in the chain stops the walk at the current key. If "A" has a CurVer of "A.2" and
        // "A.2" has none, the CLSID is read from "A.2".
        if (key.OpenSubKey("CurVer", &curVer) != ERROR_SUCCESS ||
            curVer.QueryString("", &next) != ERROR_SUCCESS || next.empty() ||
            next.find('\\') != std::string::npos ||
            RegKey::Open(HKEY_CLASSES_ROOT, next, &target) != ERROR_SUCCESS)
            break;
        // A CurVer that names its own key ends the walk at once.
        if (target.Path() == key.Path())
            break;
        key = target;
    }

    RegKey clsidKey;
    std::string text;
    rc = key.OpenSubKey("CLSID", &clsidKey);
    if (rc == ERROR_SUCCESS)
        rc = clsidKey.QueryString("", &text);
    // Only a failure that is not an absence is a registry read error; an absent key or value falls
    // to "names no class".
    if (rc != ERROR_SUCCESS && !IsAbsent(rc))
        return FailRegistryRead(rc);
    auto guid = GuidFromString(text);
    // The length check demands the 38-character braced form, because GuidFromString also accepts
    // the 36-character unbraced form.
    if (rc != ERROR_SUCCESS || !guid || text.size() != 38)
        return Fail(CO_E_CLASSSTRING, "The ProgID " + quoted + " names no class.");
    *clsid = *guid;
    return S_OK;
}
