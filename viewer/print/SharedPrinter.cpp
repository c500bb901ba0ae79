/*
 * Keeps one QPrinter and its settings for the preview and printing. Ready creates the printer on
 * first use from the printer list, and Choose replaces it with one made from the given settings.
 */
#include "viewer/print/SharedPrinter.h"

#include <algorithm>

#include "platform/ui-qt/QtPrintSettings.h"

// The default printer is used only when it is in the list. Otherwise the first printer is used, or
// an empty name when the list is empty. For example, default "A" with the list ["B","C"] gives
// "B".
std::string StartingPrinter(const PrinterList& list) {
    if (!list.defaultPrinter.empty() && std::find(list.printers.begin(), list.printers.end(),
                                                  list.defaultPrinter) != list.printers.end()) {
        return list.defaultPrinter;
    }
    return list.printers.empty() ? std::string() : list.printers.front();
}

SharedPrinter::SharedPrinter() : lookup_(&print_system::Printers) {}

SharedPrinter::SharedPrinter(const PrinterList& printers)
    : lookup_([printers] { return std::optional<PrinterList>(printers); }) {}

bool SharedPrinter::Ready() {
    if (printer_) {
        return true;
    }
    // When the list or the printer cannot be had, printer_ stays null, so the next call tries
    // again.
    const std::optional<PrinterList> printers = lookup_();
    if (!printers) {
        return false;
    }
    PrintSettings start;
    start.printer = StartingPrinter(*printers);
    printer_ = print_system::MakePrinter(start);
    if (!printer_) {
        return false;
    }
    // The paper and the rest are the queue's own defaults.
    settings_ = ReadPrintSettings(*printer_);
    return true;
}

bool SharedPrinter::Choose(const PrintSettings& settings) {
    std::unique_ptr<QPrinter> chosen = print_system::MakePrinter(settings);
    // A choice that yields no printer keeps the earlier printer and settings.
    if (!chosen) {
        return false;
    }
    printer_ = std::move(chosen);
    settings_ = settings;
    return true;
}
