#pragma once
// One numeric track drawn as a chart curve: the drawing is the track's own, given the
// trace's colour, pen width, symbol choice and, when it does not scale itself, its range.
#include "interfaces/VorVisual.h"
#include "visual/chart/ITraceImpl.h"
#include "visual/chart/PropertyAccess.h"

namespace vora::visual {

class LineTrace : public ITraceImpl<LineTrace, ILineTrace, ITrack> {
  public:
    LineTrace() = default;

    // ILineTrace
    HRESULT get_Color(OLE_COLOR* pVal) override { return GetProperty(color_, pVal); }
    HRESULT put_Color(OLE_COLOR v) override { return PutProperty(color_, v); }
    HRESULT get_PenWidth(LONG* pVal) override { return GetProperty(penWidth_, pVal); }
    HRESULT put_PenWidth(LONG v) override { return PutProperty(penWidth_, v); }
    HRESULT get_MaxValue(LONG* pVal) override { return GetProperty(maxValue_, pVal); }
    HRESULT put_MaxValue(LONG v) override { return PutProperty(maxValue_, v); }
    HRESULT get_MinValue(LONG* pVal) override { return GetProperty(minValue_, pVal); }
    HRESULT put_MinValue(LONG v) override { return PutProperty(minValue_, v); }
    HRESULT get_AutoScale(VARIANT_BOOL* pVal) override { return GetProperty(autoScale_, pVal); }
    HRESULT put_AutoScale(VARIANT_BOOL v) override { return PutProperty(autoScale_, v); }
    HRESULT get_Symbol(VARIANT_BOOL* pVal) override { return GetProperty(symbol_, pVal); }
    HRESULT put_Symbol(VARIANT_BOOL v) override { return PutProperty(symbol_, v); }

    // IPlottable
    HRESULT Plot(const SizeInfo& si, const DrawInfo& di) override;
    HRESULT Query(const SizeInfo& si, const DrawInfo& di, LONG x, LONG y, Variant* retVal) override;

  private:
    // The sizes with the trace's own value range when it does not scale itself.
    SizeInfo Scaled(const SizeInfo& si) const;

    OLE_COLOR color_ = 0;
    LONG penWidth_ = 1;
    LONG maxValue_ = 0;
    LONG minValue_ = 0;
    VARIANT_BOOL autoScale_ = VARIANT_TRUE;
    VARIANT_BOOL symbol_ = VARIANT_FALSE;
};

}  // namespace vora::visual
