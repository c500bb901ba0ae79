#pragma once
// The ST events of the event log on the chart: a black box with the white caption
// " ST Event " whose right edge lies at the time of the event, one sixteenth of the band
// range below its top. Markers are not stacked: a later one close in time covers the earlier
// one. The hover answers the time and text of the ST events under the point.
#include <string>
#include <string_view>

#include "visual/chart/EventRowSource.h"
#include "visual/chart/EventTraceBase.h"

namespace vora::visual {

struct CacheItemST : CacheItemPlace {
    // The row's texts, in the rows the trace holds.
    std::string_view timeText;
    std::string_view eventText;

    // The hover answer: time, a blank, text.
    std::string Text() const;
};

inline constexpr char kStCaption[] = " ST Event ";

class STEventTrace : public EventTraceBase<STEventTrace, ISTEventTrace, ITrackXML, CacheItemST> {
  public:
    STEventTrace() = default;
    // Creation fails when the event-log stylesheet cannot be loaded.
    HRESULT FinalConstruct() { return EventRowSource::StylesheetLoads(); }

    HRESULT Plot(const SizeInfo& si, const DrawInfo& di) override;
    HRESULT Query(const SizeInfo& si, const DrawInfo& di, LONG x, LONG y, Variant* retVal) override;

  private:
    void TrackReplaced() override;
    // S_FALSE while the rows are still being made (nothing is laid out then).
    HRESULT LayOut(const SizeInfo& si, const DrawInfo& di);

    TraceRows rows_;
};

}  // namespace vora::visual
