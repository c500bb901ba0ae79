/*
 * Implements the module exports. Class-object lookup scans the module's class table. Registration
 * and unregistration run their steps inside InOneUpdate, which opens a registry transaction over
 * HKEY_CLASSES_ROOT and HKEY_LOCAL_MACHINE, runs a step lambda that stops at its first failure,
 * and commits in either case.
 */
#include "platform/com/ModuleClassTable.h"

#include "platform/com/ComRegistration.h"
#include "platform/registry/RegTransaction.h"

namespace vora::com {

HRESULT ModuleGetClassObject(const ModuleInfo& module, REFCLSID clsid, REFIID riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    for (const ModuleClass& cls : module.classes) {
        // Entries without a class object, such as internal classes, are skipped, so their CLSID
        // ends in CLASS_E_CLASSNOTAVAILABLE.
        if (cls.clsid == clsid && cls.classObject)
            return cls.classObject()->QueryInterface(riid, ppv);
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

namespace {

// Runs the steps of a registration in one atomic update of the hives modules write to; what
// was written before a failing step stays, as it would without the transaction.
template <class Steps>
HRESULT InOneUpdate(Steps steps) {
    RegTransaction tx({HKEY_CLASSES_ROOT, HKEY_LOCAL_MACHINE});
    if (tx.Status() != ERROR_SUCCESS)
        return HResultFromWin32(tx.Status());
    HRESULT hr = steps();
    HRESULT committed = HResultFromWin32(tx.Commit());
    // A failing step's HRESULT takes precedence over the commit's; the commit's error is returned
    // only when every step succeeded.
    return FAILED(hr) ? hr : committed;
}

}  // namespace

HRESULT ModuleRegisterServer(const ModuleInfo& module, const void* addressInModule) {
    std::string path = ModulePathOf(addressInModule);
    // Class keys need the module's file path, so an address whose module cannot be found fails
    // before anything is written.
    if (path.empty())
        return E_UNEXPECTED;
    return InOneUpdate([&]() -> HRESULT {
        HRESULT hr = S_OK;
        if (module.appId != GUID_NULL && module.name &&
            FAILED(hr = RegisterAppId(module.appId, module.name)))
            return hr;
        if (module.registerExtra && FAILED(hr = module.registerExtra(true)))
            return hr;
        for (const ModuleClass& cls : module.classes)
            if (FAILED(hr = RegisterClassKeys(cls, module, path)))
                return hr;
        return S_OK;
    });
}

// Steps run in the reverse of registration's order: class keys, then extra entries, then the
// AppID.
HRESULT ModuleUnregisterServer(const ModuleInfo& module, const void*) {
    return InOneUpdate([&]() -> HRESULT {
        HRESULT hr = S_OK;
        for (const ModuleClass& cls : module.classes)
            if (FAILED(hr = UnregisterClassKeys(cls)))
                return hr;
        if (module.registerExtra && FAILED(hr = module.registerExtra(false)))
            return hr;
        if (module.appId != GUID_NULL && module.name &&
            FAILED(hr = UnregisterAppId(module.appId, module.name)))
            return hr;
        return S_OK;
    });
}

}  // namespace vora::com
