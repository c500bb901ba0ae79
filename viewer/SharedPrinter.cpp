#include "viewer/SharedPrinter.h"

SharedPrinter::SharedPrinter(const QPrinterInfo& printer) {
    if (!printer.isNull()) {
        printer_ = std::make_unique<QPrinter>(printer, QPrinter::HighResolution);
    }
}
