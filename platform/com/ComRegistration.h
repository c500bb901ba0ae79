#pragma once
// Registry entries of modules: the standard class keys, AppID keys, and values in keys that
// several modules share. Each returns S_OK or the HRESULT of the first failing registry
// call (HResultFromWin32); entries written before a failure stay.
//
// Class keys, all under HKEY_CLASSES_ROOT, with P the version-independent ProgID, C the
// CLSID in braces, N the friendly name:
//   P.1                      default N; subkey CLSID default C
//   P                        default N; subkey CLSID default C; subkey CurVer default P.1
//   CLSID\C                  default N; value AppID (when the module has one);
//     ProgID                 default P.1
//     VersionIndependentProgID  default P
//     Programmable           (empty)
//     InprocServer32         default the module's full path; value ThreadingModel
//     TypeLib                default the LIBID (when the module has one)
// Unregistering removes CLSID\C whole and both ProgID keys (unless a ProgID key names
// another class by then); the key CLSID stays.
#include <string>
#include <string_view>

#include "platform/base/Export.h"
#include "platform/com/ModuleClassTable.h"
#include "platform/registry/RegHive.h"

namespace vora::com {

// The full path of the shared object (or program) that holds the given address.
VORA_EXPORT std::string ModulePathOf(const void* addressInModule);

HRESULT RegisterClassKeys(const ModuleClass& cls, const ModuleInfo& module,
                          std::string_view modulePath);
HRESULT UnregisterClassKeys(const ModuleClass& cls);

// HKCR\AppID\{appId} default name; HKCR\AppID\<name>.DLL value AppID = {appId}. The key
// AppID itself is never removed.
HRESULT RegisterAppId(const GUID& appId, std::string_view name);
HRESULT UnregisterAppId(const GUID& appId, std::string_view name);

// A REG_SZ value in a key other modules write to as well: creates the missing keys.
VORA_EXPORT HRESULT RegisterSharedValue(RegHive hive, std::string_view keyPath,
                                        std::string_view name, std::string_view value);
// Deletes the value; then deletes the key itself when nothing is left in it (no values, no
// subkeys). Parent keys always stay. A value or key already gone is not a failure.
VORA_EXPORT HRESULT UnregisterSharedValue(RegHive hive, std::string_view keyPath,
                                          std::string_view name);

}  // namespace vora::com
