/*
 * Draws a track's curve point by point on a device context between Begin and End. In line mode,
 * points in the same column are gathered into one vertical stroke from their lowest to their
 * highest row, and each new column is joined to the previous point by a line. In symbol mode, each
 * point becomes an ellipse unless it repeats the last one. PenUp breaks the line, and End flushes
 * the last column and restores the context's previous pen and brush.
 */
#include "store/CurvePen.h"

#include <algorithm>

#include "store/CurveGeometry.h"

namespace vora::store {

using namespace vora::gdi;

void CurvePen::Begin(DeviceContext& dc, bool symbolMode, COLORREF color, bool geometric,
                     LONG penWidth) {
    // Any earlier drawing is ended first, so its column is flushed and its old pen and brush
    // restored before new ones are selected.
    End();
    dc_ = &dc;
    penUp_ = true;
    // INT_MIN as the last column means no point yet, so the first Point starts a new column.
    lastX_ = INT_MIN;
    lastSymbolX_ = INT_MIN;
    lastY_ = 0;
    columnMin_ = INT_MAX;
    columnMax_ = INT_MIN;
    columnCount_ = 0;
    symbolSize_ = 0;
    symbolMode_ = symbolMode;
    PenDesc desc;
    desc.type = geometric ? PenType::Geometric : PenType::Cosmetic;
    desc.style = PenStyle::Solid;
    // Cosmetic pens are one pixel wide; penWidth counts only for geometric pens.
    desc.width = geometric ? penWidth : 1;
    desc.color = color;
    desc.roundEnds = geometric;
    if (symbolMode_)
        oldBrush_ = dc.SelectBrush(StockBrush(StockBrushId::White));
    oldPen_ = dc.SelectPen(CreatePen(desc));
}

void CurvePen::Gather(LONG y) {
    columnMin_ = std::min(columnMin_, y);
    columnMax_ = std::max(columnMax_, y);
    ++columnCount_;
}

void CurvePen::Flush() {
    // A column is stroked only when it gathered two or more points; a single point is already
    // reached by the line into it.
    if (columnMax_ != INT_MIN && columnCount_ > 1) {
        // Line drawing leaves out the end point, so the stroke ends one below the maximum.
        dc_->MoveTo(lastX_, columnMin_);
        // The +1 is skipped at INT_MAX, where it would overflow.
        dc_->LineTo(lastX_, columnMax_ == INT_MAX ? INT_MAX : columnMax_ + 1);
    }
    columnMin_ = INT_MAX;
    columnMax_ = INT_MIN;
    columnCount_ = 0;
}

void CurvePen::Point(LONG x, LONG y) {
    if (!dc_)
        return;
    if (symbolMode_) {
        // A symbol on the one just drawn would paint the same pixels again; on a compressed
        // chart most values of a column repeat their neighbour's.
        if (x != lastSymbolX_ || y != lastY_) {
            // Working in int64_t keeps x plus or minus h from overflowing before the clamp to
            // LONG.
            int64_t h = symbolSize_ / 2;
            dc_->Ellipse(SaturateToLong(x - h), SaturateToLong(y - h), SaturateToLong(x + h),
                         SaturateToLong(y + h));
        }
        lastSymbolX_ = x;
        lastY_ = y;
        return;
    }
    // In the same column, only the column's range widens; the line into the column was already
    // drawn.
    if (x == lastX_) {
        Gather(y);
        lastY_ = y;
        return;
    }
    Flush();
    Gather(y);
    if (penUp_) {
        dc_->MoveTo(x, y);
        penUp_ = false;
    } else {
        // The line starts from the last point of the previous column, which need not be one of its
        // extremes.
        dc_->MoveTo(lastX_, lastY_);
        dc_->LineTo(x, y);
    }
    lastX_ = x;
    lastY_ = y;
}

void CurvePen::PenUp() {
    if (!dc_)
        return;
    // The current column is flushed before lifting the pen, so its stroke is not lost.
    Flush();
    penUp_ = true;
}

void CurvePen::End() {
    if (!dc_)
        return;
    Flush();
    if (oldBrush_)
        dc_->SelectBrush(std::move(oldBrush_));
    if (oldPen_)
        dc_->SelectPen(std::move(oldPen_));
    oldBrush_ = nullptr;
    oldPen_ = nullptr;
    // With dc_ null, Point, PenUp and End do nothing until the next Begin.
    dc_ = nullptr;
}

}  // namespace vora::store
