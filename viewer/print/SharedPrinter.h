#pragma once
// The printer every recording window prints on. Nothing is asked of the print system until
// the first Print, print preview or question about printers; then the printer is decided:
// the desktop's default print queue, else the first queue there is, else a PDF file that the
// user names when printing. The printer and settings chosen in a Print dialog become every
// window's printer.
#include <QPrinter>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui-qt/PrintSystem.h"
#include "platform/ui/Prompt.h"

// The queue the shared printer starts on; empty for printing to a PDF file.
std::string StartingPrinter(const PrinterList& list);

class SharedPrinter {
  public:
    using Lookup = std::function<std::optional<PrinterList>()>;

    // Asks the desktop's print system on first use.
    SharedPrinter();
    // Starts from this list instead (a program that never prints, a test).
    explicit SharedPrinter(const PrinterList& printers);

    // Decides the printer on the first call; false (and again on the next call) when the
    // print system gives no answer in time.
    bool Ready();
    // The rest needs Ready().
    const PrintSettings& Settings() const { return settings_; }
    bool PrintsToFile() const { return settings_.printer.empty(); }
    // The printer with the shared settings, for counting and previewing pages; it never
    // prints itself.
    QPrinter& Printer() { return *printer_; }
    // Makes the settings of a confirmed Print dialog everyone's; false, with nothing changed,
    // when the print system gives no answer in time.
    bool Choose(const PrintSettings& settings);

  private:
    Lookup lookup_;
    std::unique_ptr<QPrinter> printer_;
    PrintSettings settings_;
};
