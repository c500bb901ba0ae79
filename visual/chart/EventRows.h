#pragma once
// The rows of the event-log stylesheet's row lists ("print" and "eventtrace" start modes),
// as the traces of the chart read them: time, event type and the two column texts.
#include <functional>
#include <string>

#include "interfaces/Storage.h"
#include "visual/pages/XSLRender.h"

namespace vora::visual {

struct EventRow {
    LONG t = 0;
    LONG type = -1;  // EEventType; -1 when the row names none
    std::string timeText;
    std::string eventText;
};

// Transforms the track's document in start mode `mode` and hands each row to `take`, in
// document order. E_FAIL when the transform fails; a row without a numeric "t" ends the walk
// with the conversion's error, the rows before it having been handed on.
HRESULT ForEachEventRow(XSLRender& render, ITrackXML* track, const char* mode,
                        const std::function<void(const EventRow&)>& take);

}  // namespace vora::visual
