#include <iostream>

#include "anonymizer/AnonymizerProgram.h"
#ifdef VORA_ANONYMIZER_WITH_DIALOG
#include "anonymizer/ui/RunDirectoryDialog.h"
#endif

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::function<int()> directoryMode;
#ifdef VORA_ANONYMIZER_WITH_DIALOG
    directoryMode = [argc, argv]() mutable { return RunDirectoryDialog(argc, argv); };
#endif
    return RunAnonymizer(arguments, std::cout, std::cerr, directoryMode);
}
