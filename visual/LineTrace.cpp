/*
 * Draws a track as a styled curve through the track's IPlottable interface. Plot and Query both
 * use the same scaling: fixed minimum and maximum values when auto scale is off.
 */
#include "visual/LineTrace.h"
#include "platform/com/Variant.h"

namespace vora::visual {

HRESULT LineTrace::put_Track(ITrack* newVal) {
    track_ = newVal;
    // The old curve is cleared first, so a null or non-plottable track leaves none behind; null
    // still returns E_INVALIDARG.
    curve_ = nullptr;
    if (!newVal)
        return E_INVALIDARG;
    // If the track is not plottable, curve_ stays null, and Plot, GetExtent and Query return
    // S_FALSE.
    newVal->QueryInterface(IPlottable::iid, curve_.AsVoidOut());
    return S_OK;
}

SizeInfo LineTrace::Scaled(const SizeInfo& si) const {
    SizeInfo scaled = si;
    // Only VARIANT_FALSE turns auto scale off; any other value keeps the given scale.
    if (autoScale_ == VARIANT_FALSE) {
        scaled.autoVerticalScale = 0;
        scaled.minVal = minValue_;
        scaled.maxVal = maxValue_;
    }
    return scaled;
}

HRESULT LineTrace::Plot(const SizeInfo& si, const DrawInfo& di) {
    // Only the foreground pass draws.
    if (di.mode != dmForeground || !curve_)
        return S_FALSE;
    DrawInfo styled = di;
    styled.color = color_;
    styled.penWidth = penWidth_;
    styled.bSymbol = symbol_ == VARIANT_TRUE ? 1 : 0;
    return curve_->Plot(Scaled(si), styled);
}

HRESULT LineTrace::GetExtent(LONG scale, LONG* left, LONG* right) {
    if (!left || !right)
        return E_POINTER;
    return curve_ ? curve_->GetExtent(scale, left, right) : S_FALSE;
}

HRESULT LineTrace::Query(const SizeInfo& si, const DrawInfo& di, LONG x, LONG y, Variant* retVal) {
    if (!retVal)
        return E_POINTER;
    // The hover reads values on the same scale the curve is drawn with.
    return curve_ ? curve_->Query(Scaled(si), di, x, y, retVal) : S_FALSE;
}

}  // namespace vora::visual
