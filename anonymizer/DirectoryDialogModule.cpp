#include "anonymizer/DirectoryDialogModule.h"

#include <filesystem>
#include <ostream>
#include <system_error>

#include "anonymizer/AnonymizerProgram.h"
#include "platform/com/ModuleLoader.h"

int RunDirectoryDialogModule(const std::string& moduleFileName, int argc, char** argv,
                             std::ostream& err) {
    // The program's own place, never the library search path or the current directory:
    // those would let the surroundings decide which code shows the dialog.
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::string message;
    void* entry = nullptr;
    HRESULT hr = CO_E_DLLNOTFOUND;
    if (ec) {
        message = "The program's own folder cannot be found: " + ec.message() + ".";
    } else {
        const std::filesystem::path module =
            (program.parent_path().parent_path() / "lib" / moduleFileName).lexically_normal();
        hr = vora::com::ModuleLoader::Instance().FindEntry(
            module.string(), kRunDirectoryDialogEntry, &entry, &message);
    }
    if (FAILED(hr)) {
        err << "The directory dialog cannot be started. " << message << '\n' << std::flush;
        return kExitBadCommandLine;
    }
    return reinterpret_cast<RunDirectoryDialogFn>(entry)(argc, argv);
}
