#pragma once
// The printer every recording window prints on, chosen when the frame is created: the
// desktop's default print queue, else the first queue there is, else a PDF file that the
// user names when printing. The printer and settings chosen in a Print dialog become every
// window's printer.
#include <QPrinter>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Prompt.h"

struct PrinterList {
    std::string defaultPrinter;  // empty when the desktop names none
    std::vector<std::string> printers;
};

// The print queues of the desktop.
PrinterList InstalledPrinters();
// The queue the shared printer starts on; empty for printing to a PDF file.
std::string StartingPrinter(const PrinterList& list);

class SharedPrinter {
  public:
    explicit SharedPrinter(const PrinterList& printers);

    const PrintSettings& Settings() const { return settings_; }
    bool PrintsToFile() const { return settings_.printer.empty(); }
    // The printer with the shared settings, for counting and previewing pages; it never
    // prints itself.
    QPrinter& Printer() { return *printer_; }
    // Makes the settings of a confirmed Print dialog everyone's.
    void Choose(const PrintSettings& settings);

  private:
    std::unique_ptr<QPrinter> printer_;
    PrintSettings settings_;
};
