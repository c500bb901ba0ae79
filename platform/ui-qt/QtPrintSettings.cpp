/*
 * Moves print settings between PrintSettings and a QPrinter in both directions. MakePrinter builds
 * a high-resolution printer and hands it to ApplyPrintSettings; ReadPrintSettings reads the values
 * back, for instance after a print dialog has changed them. An empty printer name means PDF output
 * to settings.outputFile, and the two helpers map the sides enum to Qt duplex modes and back.
 */
#include "platform/ui-qt/QtPrintSettings.h"

#include <QPageSize>

#include "platform/gdi-qt/FileNameText.h"

namespace {

// A value outside the listed enumerators leaves the switch and falls back to DuplexNone.
QPrinter::DuplexMode DuplexOf(PrintSettings::Sides sides) {
    switch (sides) {
        case PrintSettings::Sides::kLongEdge:
            return QPrinter::DuplexLongSide;
        case PrintSettings::Sides::kShortEdge:
            return QPrinter::DuplexShortSide;
        case PrintSettings::Sides::kOneSided:
            break;
    }
    return QPrinter::DuplexNone;
}

PrintSettings::Sides SidesOf(QPrinter::DuplexMode duplex) {
    switch (duplex) {
        case QPrinter::DuplexLongSide:
            return PrintSettings::Sides::kLongEdge;
        case QPrinter::DuplexShortSide:
            return PrintSettings::Sides::kShortEdge;
        // Any other mode, DuplexAuto included, reads back as one-sided, so it cannot round-trip.
        default:
            return PrintSettings::Sides::kOneSided;
    }
}

}  // namespace

std::unique_ptr<QPrinter> MakePrinter(const PrintSettings& settings) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    ApplyPrintSettings(settings, *printer);
    return printer;
}

void ApplyPrintSettings(const PrintSettings& settings, QPrinter& printer) {
    if (settings.printer.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(vora::gdi::FileNameText(settings.outputFile));
    } else {
        // A file name would turn the printer into a PDF writer again.
        printer.setOutputFileName({});
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(QString::fromStdString(settings.printer));
    }
    // A copy count of zero or less becomes one: copies = 0 or -2 both set 1.
    printer.setCopyCount(std::max(1, settings.copies));
    printer.setCollateCopies(settings.collate);
    printer.setDuplex(DuplexOf(settings.sides));
    printer.setColorMode(settings.colour ? QPrinter::Color : QPrinter::GrayScale);
    // Both sides must be positive. FuzzyMatch lets Qt take a standard paper whose size is close to
    // the given one, and the name is used for a custom size.
    if (settings.paperWidthMm > 0 && settings.paperHeightMm > 0) {
        printer.setPageSize(
            QPageSize(QSizeF(settings.paperWidthMm, settings.paperHeightMm), QPageSize::Millimeter,
                      QString::fromStdString(settings.paperName), QPageSize::FuzzyMatch));
    }
}

PrintSettings ReadPrintSettings(const QPrinter& printer) {
    PrintSettings settings;
    // Only the native format names a queue; otherwise the file name is read, and the other field
    // keeps its default, so an empty printer again means PDF.
    if (printer.outputFormat() == QPrinter::NativeFormat) {
        settings.printer = printer.printerName().toStdString();
    } else {
        settings.outputFile = vora::gdi::NativeFileName(printer.outputFileName());
    }
    settings.copies = printer.copyCount();
    settings.collate = printer.collateCopies();
    settings.sides = SidesOf(printer.duplex());
    settings.colour = printer.colorMode() == QPrinter::Color;
    // The size is read in millimetres, the unit ApplyPrintSettings sets it in, so reading it and
    // applying it again keeps the same paper.
    const QPageSize paper = printer.pageLayout().pageSize();
    const QSizeF size = paper.size(QPageSize::Millimeter);
    settings.paperName = paper.name().toStdString();
    settings.paperWidthMm = size.width();
    settings.paperHeightMm = size.height();
    return settings;
}
