#include "platform/com/ModuleLoader.h"

#include <dlfcn.h>

#include <optional>
#include <string>

#include "platform/posix/ProgramModulePath.h"
#include "platform/text/PrintableText.h"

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
        *message =
            "The module path \"" + text::PrintableText(modulePath) + "\" is not a full path.";
        return CO_E_DLLNOTFOUND;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    void*& handle = handles_[modulePath];
    if (!handle) {
        handle = ::dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = ::dlerror();
            handles_.erase(modulePath);
            // The loader's reason repeats the path: both are shown as one line each.
            *message = "The module \"" + text::PrintableText(modulePath) +
                       "\" cannot be loaded: " + text::PrintableText(why ? why : "unknown reason");
            return CO_E_DLLNOTFOUND;
        }
    }
    ::dlerror();
    *entry = ::dlsym(handle, entryName);
    if (!*entry) {
        *message = "The module \"" + text::PrintableText(modulePath) + "\" has no entry point " +
                   entryName + ".";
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
