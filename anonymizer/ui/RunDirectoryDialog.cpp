#include "anonymizer/ui/RunDirectoryDialog.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "anonymizer/AnonymizerProgram.h"
#include "anonymizer/ui/CVorAnonDlg.h"
#include "anonymizer/ui/QtPrompt.h"

namespace {

// Without one of these, opening the application would abort the process.
bool DisplayAvailable() {
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return true;
        }
    }
    return false;
}

}  // namespace

int RunDirectoryDialog(int argc, char** argv) {
    if (!DisplayAvailable()) {
        std::fprintf(stderr,
                     "The directory dialog needs a display; use /noui to anonymize one file.\n");
        return kExitBadCommandLine;
    }
    QApplication application(argc, argv);
    QtPrompt prompt;
    CVorAnonDlg dialog(prompt);
    prompt.SetOwner(&dialog);
    dialog.exec();
    return kExitSuccess;
}
