#include "platform/gdi-qt/PrinterMetricsDc.h"

#include "platform/gdi-qt/PrintablePage.h"
#include "platform/gdi-qt/QtFont.h"

namespace vora::gdi {

PrinterMetricsDc::PrinterMetricsDc(QPagedPaintDevice& device)
    : BasicDc(PrintableSize(device.pageLayout(), device.logicalDpiX()), device.logicalDpiX(),
              device.logicalDpiY(), true),
      device_(device),
      font_(RealiseFont(SelectedFont()->desc)) {}

FontPtr PrinterMetricsDc::SelectFont(FontPtr font) {
    FontPtr previous = BasicDc::SelectFont(std::move(font));
    if (previous)
        font_ = RealiseFont(SelectedFont()->desc);
    return previous;
}

SIZE PrinterMetricsDc::GetTextExtent(std::string_view text) const {
    return MeasureText(font_, &device_, text);
}

TextMetrics PrinterMetricsDc::GetTextMetrics() const {
    return MeasureFont(font_, &device_);
}

}  // namespace vora::gdi
