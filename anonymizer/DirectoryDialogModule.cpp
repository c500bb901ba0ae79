#include "anonymizer/DirectoryDialogModule.h"

#include <ostream>

#include "anonymizer/AnonymizerProgram.h"
#include "platform/com/ModuleLoader.h"

int RunDirectoryDialogModule(const std::string& moduleFileName, int argc, char** argv,
                             std::ostream& err) {
    void* entry = nullptr;
    std::string message;
    if (FAILED(vora::com::ModuleLoader::Instance().FindProgramModuleEntry(
            moduleFileName, kRunDirectoryDialogEntry, &entry, &message))) {
        err << "The directory dialog cannot be started. " << message << '\n' << std::flush;
        return kExitBadCommandLine;
    }
    return reinterpret_cast<RunDirectoryDialogFn>(entry)(argc, argv);
}
