#pragma once
// The ST events of the event log on the chart: a black box with the white caption
// " ST Event " whose right edge lies at the time of the event, one sixteenth of the band
// range below its top. Markers are not stacked: a later one close in time covers the earlier
// one. The hover answers the time and text of the ST events under the point.
#include <string>

#include "visual/chart/EventTraceBase.h"
#include "visual/pages/XSLRender.h"

namespace vora::visual {

struct CacheItemST : CacheItemPlace {
    std::string text;  // the hover answer: time, a blank, text
};

inline constexpr char kStCaption[] = " ST Event ";

class STEventTrace : public EventTraceBase<STEventTrace, ISTEventTrace, ITrackXML, CacheItemST> {
  public:
    STEventTrace() = default;
    // Loads the event-log stylesheet; creation fails when it cannot be loaded.
    HRESULT FinalConstruct();

    HRESULT Plot(const SizeInfo& si, const DrawInfo& di) override;
    HRESULT Query(const SizeInfo& si, const DrawInfo& di, LONG x, LONG y, Variant* retVal) override;

  private:
    HRESULT LayOut(const SizeInfo& si, const DrawInfo& di);

    XSLRender render_;
};

}  // namespace vora::visual
