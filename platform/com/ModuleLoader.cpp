#include "platform/com/ModuleLoader.h"

#include <dlfcn.h>

#include <optional>
#include <string>

#include "platform/posix/ProgramModulePath.h"

namespace vora::com {

ModuleLoader& ModuleLoader::Instance() {
    static ModuleLoader* loader = new ModuleLoader;  // outlives every static destructor
    return *loader;
}

HRESULT ModuleLoader::FindEntry(const std::string& modulePath, const char* entryName, void** entry,
                                std::string* message) {
    *entry = nullptr;
    // Only a full path: a bare or relative name would let the library search path or the
    // current directory decide which code runs.
    if (modulePath.empty() || modulePath.front() != '/') {
        *message = "The module path \"" + modulePath + "\" is not a full path.";
        return CO_E_DLLNOTFOUND;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    void*& handle = handles_[modulePath];
    if (!handle) {
        handle = ::dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = ::dlerror();
            handles_.erase(modulePath);
            *message = "The module \"" + modulePath +
                       "\" cannot be loaded: " + (why ? why : "unknown reason");
            return CO_E_DLLNOTFOUND;
        }
    }
    ::dlerror();
    *entry = ::dlsym(handle, entryName);
    if (!*entry) {
        *message = "The module \"" + modulePath + "\" has no entry point " + entryName + ".";
        return CO_E_ERRORINDLL;
    }
    return S_OK;
}

HRESULT ModuleLoader::FindProgramModuleEntry(const std::string& moduleFileName,
                                             const char* entryName, void** entry,
                                             std::string* message) {
    *entry = nullptr;
    const std::optional<std::string> module = posix::ProgramModulePath(moduleFileName, message);
    if (!module)
        return CO_E_DLLNOTFOUND;
    return FindEntry(*module, entryName, entry, message);
}

}  // namespace vora::com
