#pragma once
// A printer's device context that only answers: the page size and resolution of the
// printer's present page layout and text measures as the printer draws them. It starts no
// job, so a printout can count its pages before the user has chosen what to print. Drawing
// calls do nothing.
#include <QPagedPaintDevice>

#include "platform/base/Export.h"
#include "platform/gdi-qt/QtTextDc.h"

namespace vora::gdi {

class VORA_EXPORT PrinterMetricsDc : public QtTextDc {
  public:
    // A QPrinter or QPdfWriter that need not be printing; it must outlive the DC.
    explicit PrinterMetricsDc(QPagedPaintDevice& device);

    void Polyline(std::span<const POINT>) override {}
    void Ellipse(LONG, LONG, LONG, LONG) override {}
    void Rectangle(LONG, LONG, LONG, LONG) override {}
    void PatBlt(LONG, LONG, LONG, LONG, DWORD) override {}
    void FillRect(const RECT&, const BrushPtr&) override {}
    void FrameRgn(const Region&, const BrushPtr&, LONG, LONG) override {}
    void DrawEdge(const RECT&, UINT, UINT) override {}
    void DrawImage(LONG, LONG, const Image&) override {}
    void TextOut(LONG, LONG, std::string_view) override {}

  protected:
    void PaintText(std::string_view, const RECT&, UINT, const TextLayout&) override {}
};

}  // namespace vora::gdi
