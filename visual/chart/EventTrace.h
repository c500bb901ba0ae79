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

#include "platform/gdi/DeviceContext.h"
#include "visual/chart/EventTraceBase.h"
#include "visual/pages/XSLRender.h"

namespace vora::visual {

struct CacheItemText : CacheItemPlace {
    std::string text;      // drawn on the chart
    std::string fullText;  // the hover answer: time, a blank, text
    vora::gdi::ImagePtr icon;
    bool showText = false;
};

class EventTrace : public EventTraceBase<EventTrace, IEventTrace, ITrackXML, CacheItemText> {
  public:
    EventTrace() = default;
    // Loads the icons and the event-log stylesheet; creation fails when the stylesheet
    // cannot be loaded.
    HRESULT FinalConstruct();

    HRESULT Plot(const SizeInfo& si, const DrawInfo& di) override;
    HRESULT Query(const SizeInfo& si, const DrawInfo& di, LONG x, LONG y, Variant* retVal) override;

    // Stylesheet transforms run so far (the cache is laid out once per scale and mode).
    unsigned long TransformCount() const { return render_.TransformCount(); }

  private:
    void TrackReplaced() override;
    HRESULT LayOut(const SizeInfo& si, const DrawInfo& di);

    XSLRender render_;
    std::array<vora::gdi::ImagePtr, etUnknown + 1> icons_;  // by event type
    std::optional<bool> builtShowText_;
};

}  // namespace vora::visual
