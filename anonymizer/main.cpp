/*
 * Starts the anonymizer. It hands RunAnonymizer the arguments after the program name and the
 * standard streams, and only in builds with a dialog module, a callback that runs that module.
 */
#include <iostream>

#include "anonymizer/AnonymizerProgram.h"
#include "platform/posix/FileSizeSignal.h"
#ifdef VORA_ANONYMIZER_DIALOG_MODULE
#include "anonymizer/DirectoryDialogModule.h"
#endif

int main(int argc, char** argv) {
    vora::posix::CatchFileSizeSignal();
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::function<int()> directoryMode;
#ifdef VORA_ANONYMIZER_DIALOG_MODULE
    directoryMode = [argc, argv] {
        return RunDirectoryDialogModule(VORA_ANONYMIZER_DIALOG_MODULE, argc, argv, std::cerr);
    };
#endif
    return RunAnonymizer(arguments, std::cout, std::cerr, directoryMode);
}
