#include "tools/vorareg/ModuleRegistrar.h"

#include <dlfcn.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>

#include "platform/base/HResult.h"
#include "platform/base/SystemReason.h"
#include "platform/com/ModuleClassTable.h"
#include "platform/posix/OutsideFile.h"
#include "platform/registry/RegHive.h"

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

// The file that was checked, by its real name: the loader must see the module's own folder,
// where its run path ($ORIGIN) finds the project's libraries.
std::string RealName(const OutsideFile& file) {
    const std::string link = "/proc/self/fd/" + std::to_string(file.fd.get());
    std::string name(PATH_MAX, '\0');
    const ssize_t length = ::readlink(link.c_str(), name.data(), name.size());
    if (length <= 0 || static_cast<size_t>(length) >= name.size()) {
        return {};
    }
    name.resize(static_cast<size_t>(length));
    return name;
}

// Loads the module file that was opened and checked; nothing, with the reason, when its name
// no longer leads to that file (it was swapped after the check) or the loader refuses it.
void* LoadChecked(const OutsideFile& file, std::string* message) {
    const std::string name = RealName(file);
    struct stat named {};
    if (name.empty() || name.front() != '/' || ::stat(name.c_str(), &named) != 0 ||
        named.st_dev != file.info.st_dev || named.st_ino != file.info.st_ino) {
        *message = "the module file changed while it was being opened";
        return nullptr;
    }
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
    void* handle = LoadChecked(file, message);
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
    ForgetSystemError();
    const HRESULT hr = reinterpret_cast<DllRegisterServerFn>(entry)();
    if (FAILED(hr)) {
        *message = std::string(entryName) + " failed with " + FormatHResult(hr);
        // A failure of the file system (a full disk, a read-only file system, the file-size
        // limit) is said in the words of the errno that happened, with the registry's folder.
        if (SystemErrorBehind(hr) != 0) {
            const std::filesystem::path hive = RegHiveFilePath(HKEY_CLASSES_ROOT);
            *message += " (" + SystemReasonText(hr) + ") on the registry in " +
                        hive.parent_path().string();
        }
        *message += ".";
    }
    return hr;
}

}  // namespace vora::tools
