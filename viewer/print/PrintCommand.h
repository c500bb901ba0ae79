#pragma once
// Print (Ctrl+P) of a recording window: the printout laid out afresh and counted on the
// shared printer, the Print dialog offering those pages, then the job on the printer and
// settings chosen, which become every window's printer. Cancel changes nothing. A failure
// is told in the error box. A printout for a queue waits in `spoolFolder` while it is handed
// over beside the interface thread (RunPrintJob); a failure there is told in the box when it
// comes. While the printout of `owner` (the window that prints) is still being handed over,
// its Print says so and prints nothing: a user who sees nothing happen must not get the
// patient's chart twice. The status bar of the window's frame says when the queue has taken
// the printout; a failure comes as a box.
#include <string>

#include "platform/ui/Prompt.h"
#include "viewer/print/PrintoutPages.h"
#include "viewer/print/SharedPrinter.h"

class QObject;

// True when the job was printed to its file or is being handed to its queue.
bool RunPrintCommand(PrintoutPages& pages, SharedPrinter& printer, Prompt& prompt,
                     const std::string& title, const std::string& spoolFolder,
                     QObject* owner = nullptr);

// The error box of printing and preview.
void ShowPrintError(Prompt& prompt, const std::string& text);
