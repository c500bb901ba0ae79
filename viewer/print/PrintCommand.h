#pragma once
// Print (Ctrl+P) of a recording window: the printout laid out afresh and counted on the
// shared printer, the Print dialog offering those pages, then the job on the printer and
// settings chosen, which become every window's printer. Cancel changes nothing. A failure
// is told in the error box. A printout for a queue waits in `spoolFolder` (RunPrintJob).
#include <string>

#include "platform/ui/Prompt.h"
#include "viewer/print/PrintoutPages.h"
#include "viewer/print/SharedPrinter.h"

// True when the job was printed.
bool RunPrintCommand(PrintoutPages& pages, SharedPrinter& printer, Prompt& prompt,
                     const std::string& title, const std::string& spoolFolder);

// The error box of printing and preview.
void ShowPrintError(Prompt& prompt, const std::string& text);
