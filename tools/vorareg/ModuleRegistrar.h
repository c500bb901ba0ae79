#pragma once
// Self-registration of a module file: load it and call its DllRegisterServer or
// DllUnregisterServer.
#include <string>

#include "platform/base/HResult.h"

namespace vora::tools {

// The module's own result, or CO_E_DLLNOTFOUND / CO_E_ERRORINDLL when it cannot be loaded or
// lacks the entry point; *message tells why on failure.
HRESULT RunModuleRegistration(const std::string& modulePath, bool unregister, std::string* message);

}  // namespace vora::tools
