#include "tools/vorareg/ModuleRegistrar.h"

#include <dlfcn.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

#include "platform/base/HResult.h"
#include "platform/com/ModuleClassTable.h"
#include "platform/posix/OutsideFile.h"

namespace vora::tools {

namespace {

// Far above any module this build makes, sanitized or not.
constexpr uint64_t kMaxModuleSize = uint64_t{1} << 30;

std::string OpenFailure(const OutsideFile& file) {
    switch (file.status) {
        case OutsideFile::Status::kNotFound:
            return "cannot find the module: " + std::string(std::strerror(file.error));
        case OutsideFile::Status::kNotAFile:
            return "not a module: a folder, FIFO, socket or device";
        case OutsideFile::Status::kTooLarge:
            return "not a module: larger than any module can be";
        case OutsideFile::Status::kOpened:
        case OutsideFile::Status::kFailed:
            break;
    }
    return "cannot open the module: " + std::string(std::strerror(file.error));
}

// The module is loaded from the descriptor that was checked, through its /proc name, so a
// name swapped after the check cannot make the loader open something else (or wait on a
// FIFO). The loader keeps that name for the module, and modules are never unloaded: the
// descriptor stays open for the process's life, one per module file, so that its number
// never comes to name another file.
void* LoadChecked(OutsideFile file, std::string* message) {
    static std::mutex mutex;
    static std::map<std::pair<dev_t, ino_t>, UniqueFd> held;
    std::lock_guard<std::mutex> lock(mutex);
    const auto key = std::make_pair(file.info.st_dev, file.info.st_ino);
    auto it = held.find(key);
    if (it == held.end()) {
        it = held.emplace(key, std::move(file.fd)).first;
    }
    const std::string name = "/proc/self/fd/" + std::to_string(it->second.get());
    void* handle = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = ::dlerror();
        *message = "cannot be loaded: " + std::string(why != nullptr ? why : "unknown reason");
    }
    return handle;
}

}  // namespace

HRESULT RunModuleRegistration(const std::string& modulePath, bool unregister,
                              std::string* message) {
    OutsideFile file = OpenOutsideFile(modulePath, kMaxModuleSize);
    if (!file.IsOpen()) {
        *message = OpenFailure(file);
        return CO_E_DLLNOTFOUND;
    }
    void* handle = LoadChecked(std::move(file), message);
    if (handle == nullptr) {
        return CO_E_DLLNOTFOUND;
    }
    const char* entryName = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    ::dlerror();
    void* entry = ::dlsym(handle, entryName);
    if (entry == nullptr) {
        *message = std::string("has no entry point ") + entryName + ".";
        return CO_E_ERRORINDLL;
    }
    const HRESULT hr = reinterpret_cast<DllRegisterServerFn>(entry)();
    if (FAILED(hr))
        *message = std::string(entryName) + " failed with " + FormatHResult(hr) + ".";
    return hr;
}

}  // namespace vora::tools
