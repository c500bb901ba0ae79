/*
 * Lists the desktop's print queues and starts one shared QPrinter on the default queue, else the
 * first queue, else on file output. Its settings are kept beside it, and Choose applies new ones
 * to both.
 */
#include "viewer/SharedPrinter.h"

#include <QPrinterInfo>
#include <algorithm>

#include "platform/ui-qt/QtPrintSettings.h"

PrinterList InstalledPrinters() {
    PrinterList list;
    list.defaultPrinter = QPrinterInfo::defaultPrinterName().toStdString();
    for (const QString& name : QPrinterInfo::availablePrinterNames()) {
        list.printers.push_back(name.toStdString());
    }
    return list;
}

std::string StartingPrinter(const PrinterList& list) {
    // The default is taken only when it is among the listed printers.
    if (!list.defaultPrinter.empty() && std::find(list.printers.begin(), list.printers.end(),
                                                  list.defaultPrinter) != list.printers.end()) {
        return list.defaultPrinter;
    }
    return list.printers.empty() ? std::string() : list.printers.front();
}

SharedPrinter::SharedPrinter(const PrinterList& printers)
    : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    PrintSettings start;
    start.printer = StartingPrinter(printers);
    ApplyPrintSettings(start, *printer_);
    // The paper and the rest are the queue's own defaults.
    settings_ = ReadPrintSettings(*printer_);
}

void SharedPrinter::Choose(const PrintSettings& settings) {
    ApplyPrintSettings(settings, *printer_);
    // The given settings are stored as they are, not read back from the printer.
    settings_ = settings;
}
