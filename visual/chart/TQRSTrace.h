#pragma once
// The averaged fetal ECG complexes of the "ECG Average" track on the chart, in one of three
// forms chosen by the element's mode: "TQRS" (and any other text) a small X per complex at
// the height of its T/QRS ratio, "BP" the complex's biphasic grade 1 to 3 as a digit,
// "ECGAvg" the complexes themselves, upright and side by side, a complex left out where it
// would overlap the one before. Complexes without a ratio are never shown. The hover answers
// the complex whose mark lies under the point, as an object the pop-up draws.
#include "interfaces/Adapter.h"
#include "visual/chart/EventTraceBase.h"

namespace vora::visual {

// A complex of the "ECGAvg" form.
struct CacheItemSimpleDraw : CacheItemPlace {
    ComPtr<ISimpleDraw> drawer;
};

class TQRSTrace : public EventTraceBase<TQRSTrace, ITQRSTrace, ITrackUnknown, CacheItemSimpleDraw> {
  public:
    TQRSTrace() = default;

    HRESULT Plot(const SizeInfo& si, const DrawInfo& di) override;
    HRESULT Query(const SizeInfo& si, const DrawInfo& di, LONG x, LONG y, Variant* retVal) override;

  private:
    HRESULT PlotComplexes(const SizeInfo& si, const DrawInfo& di);
    HRESULT PlotValues(const SizeInfo& si, const DrawInfo& di, bool biphasic);
    HRESULT LayOutComplexes(const SizeInfo& si);
};

}  // namespace vora::visual
