#pragma once
// Builds one call's curve on a device context: a polyline broken at gaps, with every value
// that falls into one pixel column drawn as one vertical stroke, or a circle per value in
// symbol mode. Lives on the stack for one drawing call; End selects back what Begin
// replaced.
#include <climits>

#include "platform/gdi/DeviceContext.h"

namespace vora::store {

class CurvePen {
  public:
    CurvePen() = default;
    CurvePen(const CurvePen&) = delete;
    CurvePen& operator=(const CurvePen&) = delete;
    ~CurvePen() { End(); }

    // geometric: round ends and joins and the given width; else a one-pixel cosmetic pen.
    void Begin(vora::gdi::DeviceContext& dc, bool symbolMode, COLORREF color, bool geometric,
               LONG penWidth);
    void SetSymbolSize(LONG n) { symbolSize_ = n; }
    void Point(LONG x, LONG y);
    void PenUp();
    // Draws the column still being gathered, then restores the device context.
    void End();

  private:
    void Gather(LONG y);
    void Flush();

    vora::gdi::DeviceContext* dc_ = nullptr;
    bool penUp_ = true;
    LONG lastX_ = INT_MIN;
    LONG lastSymbolX_ = INT_MIN;  // where the last symbol was drawn (symbol mode)
    LONG lastY_ = 0;
    LONG columnMin_ = INT_MAX;
    LONG columnMax_ = INT_MIN;
    LONG columnCount_ = 0;
    LONG symbolSize_ = 0;
    bool symbolMode_ = false;
    vora::gdi::PenPtr oldPen_;
    vora::gdi::BrushPtr oldBrush_;
};

}  // namespace vora::store
