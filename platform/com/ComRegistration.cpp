/*
 * Writes and removes the registry entries of an in-process server: the class and ProgID keys of
 * one class, a module's AppID keys, and single values in keys that several modules share. Each
 * registration step goes through WriteKey, which creates a key and may set its default value. Each
 * removal goes through RemoveKey, which deletes a key with its subtree from its parent and counts
 * a missing key as success. Registry status codes become HRESULTs through Check, and every
 * function stops at its first failure, keeping what it already wrote.
 */
#include "platform/com/ComRegistration.h"

#include <dlfcn.h>
#include <stdlib.h>

#include <memory>

#include "platform/registry/RegKey.h"
#include "platform/text/AsciiCase.h"

namespace vora::com {
namespace {

HRESULT Check(DWORD rc) {
    return HResultFromWin32(rc);
}

// Creates hive\path and sets its default value (when given).
HRESULT WriteKey(RegHive hive, const std::string& path, const char* defaultValue,
                 RegKey* out = nullptr) {
    // A null defaultValue only creates the key, as for the Programmable subkey, and the empty
    // value name sets the default value. *out receives the key whatever rc is, so callers check
    // the HRESULT before using it.
    RegKey key;
    DWORD rc = RegKey::Create(hive, path, &key);
    if (rc == ERROR_SUCCESS && defaultValue)
        rc = key.SetString("", defaultValue);
    if (out)
        *out = key;
    return Check(rc);
}

// Deletes hive\path with everything below it; a key already gone is not a failure.
HRESULT RemoveKey(RegHive hive, const std::string& path) {
    // The key is deleted through its parent: for CLSID\{C} the parent CLSID is opened and the
    // subkey {C} deleted. A path without a backslash opens the hive root (empty path) and deletes
    // the whole path from it. A missing parent or child gives ERROR_FILE_NOT_FOUND, which maps to
    // S_OK.
    size_t slash = path.rfind('\\');
    RegKey parent;
    DWORD rc = RegKey::Open(hive, slash == std::string::npos ? "" : path.substr(0, slash), &parent);
    if (rc == ERROR_SUCCESS)
        rc = parent.DeleteSubKey(slash == std::string::npos ? path : path.substr(slash + 1));
    return rc == ERROR_FILE_NOT_FOUND ? S_OK : Check(rc);
}

// True when hive\path\CLSID names the class (or the key has no CLSID at all).
bool ProgIdBelongsTo(const std::string& progId, const std::string& clsid) {
    RegKey key;
    std::string named;
    // The lookup is always under HKEY_CLASSES_ROOT. A ProgID key with no readable CLSID default
    // counts as ours, so it is removed. Only a CLSID naming another class keeps the key, and the
    // comparison ignores ASCII letter case.
    if (RegKey::Open(HKEY_CLASSES_ROOT, progId + "\\CLSID", &key) != ERROR_SUCCESS)
        return true;
    if (key.QueryString("", &named) != ERROR_SUCCESS)
        return true;
    return vora::text::EqualsIgnoreCaseAscii(named, clsid);
}

}  // namespace

std::string ModulePathOf(const void* addressInModule) {
    Dl_info info{};
    if (!::dladdr(addressInModule, &info) || !info.dli_fname)
        return {};
    // dladdr gives the path the loader used, which may be relative or go through links, and
    // realpath makes it absolute and resolved; the unique_ptr frees its buffer. When realpath
    // fails the loader's path is returned unchanged, and when dladdr finds no object the result is
    // empty.
    std::unique_ptr<char, decltype(&::free)> full(::realpath(info.dli_fname, nullptr), &::free);
    return full ? std::string(full.get()) : std::string(info.dli_fname);
}

HRESULT RegisterClassKeys(const ModuleClass& cls, const ModuleInfo& module,
                          std::string_view modulePath) {
    if (!cls.classObject)
        return S_OK;  // not creatable: nothing to register
    const std::string c = GuidToString(cls.clsid);
    const char* n = cls.friendlyName ? cls.friendlyName : "";
    HRESULT hr = S_OK;
    // The versioned key P.1 is written before P, whose CurVer names P.1; both name the class in
    // their CLSID subkey, and a class without a ProgID gets neither.
    if (cls.progId) {
        const std::string p = cls.progId;
        const std::string p1 = p + ".1";
        if (FAILED(hr = WriteKey(HKEY_CLASSES_ROOT, p1, n)))
            return hr;
        if (FAILED(hr = WriteKey(HKEY_CLASSES_ROOT, p1 + "\\CLSID", c.c_str())))
            return hr;
        if (FAILED(hr = WriteKey(HKEY_CLASSES_ROOT, p, n)))
            return hr;
        if (FAILED(hr = WriteKey(HKEY_CLASSES_ROOT, p + "\\CLSID", c.c_str())))
            return hr;
        if (FAILED(hr = WriteKey(HKEY_CLASSES_ROOT, p + "\\CurVer", p1.c_str())))
            return hr;
    }
    // The class key is replaced whole, so nothing of an older registration lingers.
    const std::string k = "CLSID\\" + c;
    if (FAILED(hr = RemoveKey(HKEY_CLASSES_ROOT, k)))
        return hr;
    RegKey key;
    // The class key stays open in key so the AppID value can be set on it further down.
    if (FAILED(hr = WriteKey(HKEY_CLASSES_ROOT, k, n, &key)))
        return hr;
    if (cls.progId) {
        const std::string p = cls.progId;
        if (FAILED(hr = WriteKey(HKEY_CLASSES_ROOT, k + "\\ProgID", (p + ".1").c_str())))
            return hr;
        if (FAILED(hr = WriteKey(HKEY_CLASSES_ROOT, k + "\\VersionIndependentProgID", p.c_str())))
            return hr;
    }
    if (FAILED(hr = WriteKey(HKEY_CLASSES_ROOT, k + "\\Programmable", nullptr)))
        return hr;
    RegKey inproc;
    const std::string path(modulePath);
    if (FAILED(hr = WriteKey(HKEY_CLASSES_ROOT, k + "\\InprocServer32", path.c_str(), &inproc)))
        return hr;
    // ThreadingModel is a named value of InprocServer32, set through the key WriteKey handed back.
    // A GUID_NULL appId or libId skips that entry.
    if (FAILED(hr = Check(inproc.SetString("ThreadingModel", cls.threadingModel))))
        return hr;
    if (module.appId != GUID_NULL &&
        FAILED(hr = Check(key.SetString("AppID", GuidToString(module.appId)))))
        return hr;
    if (module.libId != GUID_NULL && FAILED(hr = WriteKey(HKEY_CLASSES_ROOT, k + "\\TypeLib",
                                                          GuidToString(module.libId).c_str())))
        return hr;
    return S_OK;
}

HRESULT UnregisterClassKeys(const ModuleClass& cls) {
    if (!cls.classObject)
        return S_OK;
    const std::string c = GuidToString(cls.clsid);
    HRESULT hr = S_OK;
    if (cls.progId) {
        // A ProgID that another registration has taken over since is not ours to remove.
        for (std::string p : {std::string(cls.progId) + ".1", std::string(cls.progId)}) {
            if (ProgIdBelongsTo(p, c) && FAILED(hr = RemoveKey(HKEY_CLASSES_ROOT, p)))
                return hr;
        }
    }
    // The class key goes last and whole, InprocServer32 and the other subkeys with it; a key
    // already gone still gives S_OK.
    return RemoveKey(HKEY_CLASSES_ROOT, "CLSID\\" + c);
}

HRESULT RegisterAppId(const GUID& appId, std::string_view name) {
    const std::string a = GuidToString(appId);
    const std::string n(name);
    HRESULT hr = WriteKey(HKEY_CLASSES_ROOT, "AppID\\" + a, n.c_str());
    if (FAILED(hr))
        return hr;
    RegKey dll;
    // Maps the module name to its AppID: for name X this is AppID\X.DLL with the value AppID
    // holding the braced GUID.
    if (FAILED(hr = WriteKey(HKEY_CLASSES_ROOT, "AppID\\" + n + ".DLL", nullptr, &dll)))
        return hr;
    return Check(dll.SetString("AppID", a));
}

HRESULT UnregisterAppId(const GUID& appId, std::string_view name) {
    HRESULT hr = RemoveKey(HKEY_CLASSES_ROOT, "AppID\\" + GuidToString(appId));
    if (FAILED(hr))
        return hr;
    return RemoveKey(HKEY_CLASSES_ROOT, "AppID\\" + std::string(name) + ".DLL");
}

HRESULT RegisterSharedValue(RegHive hive, std::string_view keyPath, std::string_view name,
                            std::string_view value) {
    RegKey key;
    DWORD rc = RegKey::Create(hive, keyPath, &key);
    if (rc == ERROR_SUCCESS)
        rc = key.SetString(name, value);
    return Check(rc);
}

HRESULT UnregisterSharedValue(RegHive hive, std::string_view keyPath, std::string_view name) {
    RegKey key;
    DWORD rc = RegKey::Open(hive, keyPath, &key);
    // A missing key leaves nothing to remove. A missing value is tolerated too, so a repeated call
    // still reaches the emptiness check.
    if (rc == ERROR_FILE_NOT_FOUND)
        return S_OK;
    if (rc == ERROR_SUCCESS)
        rc = key.DeleteValue(name);
    if (rc != ERROR_SUCCESS && rc != ERROR_FILE_NOT_FOUND)
        return Check(rc);
    bool empty = false;
    if ((rc = key.IsEmpty(&empty)) != ERROR_SUCCESS)
        return Check(rc);
    // The key goes only when IsEmpty reports no values and no subkeys, so a value another module
    // wrote keeps it. RemoveKey deletes it through its parent, which stays.
    return empty ? RemoveKey(hive, std::string(keyPath)) : S_OK;
}

}  // namespace vora::com
