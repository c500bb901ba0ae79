#include "anonymizer/DirectoryDialogModule.h"

#include <dlfcn.h>

#include <optional>
#include <ostream>

#include "anonymizer/AnonymizerProgram.h"
#include "platform/posix/ProgramModulePath.h"

// The program opens this one module itself, by full path in <program dir>/../lib (never
// through the library search path), so that a "/noui" run needs none of the component
// layer's shared libraries; the module brings them in when it is loaded.
int RunDirectoryDialogModule(const std::string& moduleFileName, int argc, char** argv,
                             std::ostream& err) {
    const auto fail = [&err](const std::string& why) {
        err << "The directory dialog cannot be started. " << why << '\n' << std::flush;
        return kExitBadCommandLine;
    };
    std::string reason;
    const std::optional<std::string> path = vora::posix::ProgramModulePath(moduleFileName, &reason);
    if (!path) {
        return fail(reason);
    }
    const std::string& module = *path;
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        return fail("The module \"" + module +
                    "\" cannot be loaded: " + (why != nullptr ? why : "unknown reason"));
    }
    void* entry = dlsym(handle, kRunDirectoryDialogEntry);
    if (entry == nullptr) {
        return fail("The module \"" + module + "\" has no entry point " + kRunDirectoryDialogEntry +
                    ".");
    }
    return reinterpret_cast<RunDirectoryDialogFn>(entry)(argc, argv);
}
