// The dialog module's export: the program loads this module only for the directory mode.
#include <type_traits>

#include "anonymizer/DirectoryDialogModule.h"
#include "anonymizer/ui/RunDirectoryDialog.h"
#include "platform/base/Export.h"

extern "C" VORA_EXPORT int VorAnonRunDirectoryDialog(int argc, char** argv) {
    return RunDirectoryDialog(argc, argv);
}

static_assert(std::is_same_v<decltype(&VorAnonRunDirectoryDialog), RunDirectoryDialogFn>);
