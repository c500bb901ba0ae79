/*
 * Opens the Qt application, runs the directory dialog modally with a Qt prompt, and reports
 * success once the dialog has closed, however it was closed.
 */
#include "anonymizer/ui/RunDirectoryDialog.h"

#include <QApplication>

#include "anonymizer/AnonymizerProgram.h"
#include "anonymizer/ui/CVorAnonDlg.h"
#include "platform/ui-qt/DisplayCheck.h"
#include "platform/ui-qt/QtPrompt.h"

int RunDirectoryDialog(int argc, char** argv) {
    // This message and kExitBadCommandLine are what the no-display tests expect: exit 2 and
    // exactly this line on the error stream.
    const std::unique_ptr<QApplication> application = OpenApplication(
        argc, argv, "The directory dialog needs a display; use /noui to anonymize one file.\n",
        kExitBadCommandLine);
    QtPrompt prompt;
    CVorAnonDlg dialog(prompt);
    // The owner can only be set once the dialog exists; the prompt, declared first, outlives the
    // dialog that refers to it.
    prompt.SetOwner(&dialog);
    dialog.exec();
    return kExitSuccess;
}
