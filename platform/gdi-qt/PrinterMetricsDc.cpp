/*
 * Sizes the DC by the device's present layout at its horizontal dpi, and passes both dpis and the
 * device on.
 */
#include "platform/gdi-qt/PrinterMetricsDc.h"

#include "platform/gdi-qt/PrintablePage.h"

namespace vora::gdi {

PrinterMetricsDc::PrinterMetricsDc(QPagedPaintDevice& device)
    : QtTextDc(PrintableSize(device.pageLayout(), device.logicalDpiX()), device.logicalDpiX(),
               device.logicalDpiY(), true, &device) {}

}  // namespace vora::gdi
