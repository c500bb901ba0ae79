/*
 * Hands the curve's drawing and hover to the track's own plottable, after overriding colour, pen
 * width and symbol flag, and the value range when automatic scaling is off.
 */
#include "visual/chart/LineTrace.h"
#include "platform/com/Variant.h"

namespace vora::visual {

SizeInfo LineTrace::Scaled(const SizeInfo& si) const {
    SizeInfo scaled = si;
    // Only an explicit VARIANT_FALSE turns scaling off; any other value keeps the caller's range.
    if (autoScale_ == VARIANT_FALSE) {
        scaled.autoVerticalScale = 0;
        scaled.minVal = minValue_;
        scaled.maxVal = maxValue_;
    }
    return scaled;
}

HRESULT LineTrace::Plot(const SizeInfo& si, const DrawInfo& di) {
    // Only the foreground pass draws; other passes, or a track without a plottable, answer
    // S_FALSE.
    if (di.mode != dmForeground || !plottable_)
        return S_FALSE;
    DrawInfo styled = di;
    styled.color = color_;
    styled.penWidth = penWidth_;
    styled.bSymbol = symbol_ == VARIANT_TRUE ? 1 : 0;
    return plottable_->Plot(Scaled(si), styled);
}

HRESULT LineTrace::Query(const SizeInfo& si, const DrawInfo& di, LONG x, LONG y, Variant* retVal) {
    if (!retVal)
        return E_POINTER;
    // The hover reads values on the same scale the curve is drawn with.
    return plottable_ ? plottable_->Query(Scaled(si), di, x, y, retVal) : S_FALSE;
}

}  // namespace vora::visual
