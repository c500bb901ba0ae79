#pragma once
// The event log on the chart: each row of the event-log stylesheet's "eventtrace" list is
// drawn at its time as the icon of its event type followed by its text; rows that would
// overlap are stacked below one another. On paper each text begins with its time and no
// icon is drawn. The element's mode "no-text" draws the icons alone and, on screen, leaves
// the ST events to the ST trace. The hover answers the time and text of the rows under the
// point, one line each.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gdi/DeviceContext.h"
#include "visual/chart/EventRowSource.h"
#include "visual/chart/EventTraceBase.h"

namespace vora::visual {

struct CacheItemText : CacheItemPlace {
    // The row's texts, in the rows the trace holds.
    std::string_view timeText;
    std::string_view eventText;
    vora::gdi::ImagePtr icon;
    bool showText = false;
    bool timeFirst = false;  // the text drawn begins with the time (on paper)

    // The hover answer: time, a blank, text.
    std::string FullText() const;
};

class EventTrace : public EventTraceBase<EventTrace, IEventTrace, ITrackXML, CacheItemText> {
  public:
    EventTrace() = default;
    // Loads the icons; creation fails when the event-log stylesheet cannot be loaded.
    HRESULT FinalConstruct();

    HRESULT Plot(const SizeInfo& si, const DrawInfo& di) override;
    HRESULT Query(const SizeInfo& si, const DrawInfo& di, LONG x, LONG y, Variant* retVal) override;

  private:
    void TrackReplaced() override;
    // S_FALSE while the rows are still being made (nothing is laid out then).
    HRESULT LayOut(const SizeInfo& si, const DrawInfo& di);

    TraceRows rows_;
    std::array<vora::gdi::ImagePtr, etUnknown + 1> icons_;  // by event type
    std::optional<bool> builtShowText_;
};

}  // namespace vora::visual
