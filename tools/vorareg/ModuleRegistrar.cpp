#include "tools/vorareg/ModuleRegistrar.h"

#include <filesystem>
#include <system_error>

#include "platform/base/HResult.h"
#include "platform/com/ModuleClassTable.h"
#include "platform/com/ModuleLoader.h"

namespace vora::tools {

HRESULT RunModuleRegistration(const std::string& modulePath, bool unregister,
                              std::string* message) {
    std::error_code ec;
    std::filesystem::path full = std::filesystem::canonical(modulePath, ec);
    if (ec) {
        *message = "cannot find the module: " + ec.message();
        return CO_E_DLLNOTFOUND;
    }
    const char* entryName = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    void* entry = nullptr;
    HRESULT hr =
        vora::com::ModuleLoader::Instance().FindEntry(full.string(), entryName, &entry, message);
    if (FAILED(hr))
        return hr;
    hr = reinterpret_cast<DllRegisterServerFn>(entry)();
    if (FAILED(hr))
        *message = std::string(entryName) + " failed with " + FormatHResult(hr) + ".";
    return hr;
}

}  // namespace vora::tools
