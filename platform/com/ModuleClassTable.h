#pragma once
// What a module tells the component layer about itself, and the four module exports made
// from it:
//
//     constexpr vora::com::ModuleClass kClasses[] = {
//         vora::com::CreatableClass<Recording>(CLSID_Recording, "VORAStorage.Recording",
//                                              "Recording Object"),
//         vora::com::InternalClass(CLSID_Channel),
//     };
//     constexpr vora::com::ModuleInfo kModule{"Storage", LIBID_Storage, LIBID_Storage,
//                                             kClasses};
//     VORA_MODULE_EXPORTS(kModule)
//
// Registration (DllRegisterServer) writes, in one atomic update of the registry: the
// module's AppID entries, its own further entries (ModuleInfo::registerExtra), then for each
// creatable class in table order its class keys (see ComRegistration.h); the first failure
// is returned, and what was written before it stays. Unregistration removes, in the reverse
// order of steps, what registration wrote and nothing else.
#include <span>

#include "platform/base/Export.h"
#include "platform/com/ClassFactory.h"
#include "platform/com/ModuleLock.h"

namespace vora::com {

struct ModuleClass {
    CLSID clsid;
    const char* progId = nullptr;               // version-independent ProgID; null: no ProgID keys
    const char* friendlyName = nullptr;         // default value of the class keys
    IClassFactory* (*classObject)() = nullptr;  // null: not creatable, registers nothing
    const char* threadingModel = "apartment";
};

// A class clients create: it has a class object and registry entries.
template <class T>
constexpr ModuleClass CreatableClass(const CLSID& clsid, const char* progId,
                                     const char* friendlyName,
                                     const char* threadingModel = "apartment") {
    return ModuleClass{clsid, progId, friendlyName, &ClassObjectOf<T>, threadingModel};
}

// A class made only by other objects of its module: no class object, no registry entries
// (DllGetClassObject gives CLASS_E_CLASSNOTAVAILABLE for it).
constexpr ModuleClass InternalClass(const CLSID& clsid) {
    return ModuleClass{clsid};
}

struct ModuleInfo {
    // Module name: the default value of HKCR\AppID\{appId} and the key HKCR\AppID\<name>.DLL.
    const char* name = nullptr;
    GUID appId{};  // GUID_NULL: the module registers no AppID
    GUID libId{};  // written as the classes' TypeLib key; GUID_NULL: none
    std::span<const ModuleClass> classes;
    // Further entries of the module (such as its supported formats), written with true and
    // removed with false; see RegisterSharedValue / UnregisterSharedValue.
    HRESULT (*registerExtra)(bool doRegister) = nullptr;
};

// The bodies of the exports. ModuleGetClassObject: CLASS_E_CLASSNOTAVAILABLE for a CLSID
// that is not a creatable class of the table.
VORA_EXPORT HRESULT ModuleGetClassObject(const ModuleInfo& module, REFCLSID clsid, REFIID riid,
                                         void** ppv);
VORA_EXPORT HRESULT ModuleRegisterServer(const ModuleInfo& module, const void* addressInModule);
VORA_EXPORT HRESULT ModuleUnregisterServer(const ModuleInfo& module, const void* addressInModule);

}  // namespace vora::com

// The entry points the component layer looks up in a module.
using DllGetClassObjectFn = HRESULT (*)(const GUID& clsid, const GUID& riid, void** ppv);
using DllRegisterServerFn = HRESULT (*)();
using DllUnregisterServerFn = HRESULT (*)();
using DllCanUnloadNowFn = HRESULT (*)();

// Defines the four exports of a module from its ModuleInfo. DllCanUnloadNow reads this
// module's own lock count (live objects plus LockServer locks).
#define VORA_MODULE_EXPORTS(moduleInfo)                                               \
    namespace {                                                                       \
    const char vora_module_anchor = 0;                                                \
    }                                                                                 \
    extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(      \
        const GUID& clsid, const GUID& riid, void** ppv) {                            \
        return ::vora::com::ModuleGetClassObject(moduleInfo, clsid, riid, ppv);       \
    }                                                                                 \
    extern "C" __attribute__((visibility("default"))) HRESULT DllRegisterServer() {   \
        return ::vora::com::ModuleRegisterServer(moduleInfo, &vora_module_anchor);    \
    }                                                                                 \
    extern "C" __attribute__((visibility("default"))) HRESULT DllUnregisterServer() { \
        return ::vora::com::ModuleUnregisterServer(moduleInfo, &vora_module_anchor);  \
    }                                                                                 \
    extern "C" __attribute__((visibility("default"))) HRESULT DllCanUnloadNow() {     \
        return ::vora::com::ModuleLockCount().load() == 0 ? S_OK : S_FALSE;           \
    }
