#include "anonymizer/ui/RunDirectoryDialog.h"

#include <QApplication>
#include <cstdio>

#include "anonymizer/AnonymizerProgram.h"
#include "anonymizer/ui/CVorAnonDlg.h"
#include "platform/ui-qt/DisplayCheck.h"
#include "platform/ui-qt/QtPrompt.h"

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
