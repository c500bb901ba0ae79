#pragma once
// The chart's event icons: 16 x 16 pictures compiled into the module, one per event type of
// the event-log rows.
#include "platform/gdi/GdiObjects.h"

namespace vora::visual {

// The icon resource of an event type (resource::k...Icon); 0 for a type without one.
LONG EventIconOf(LONG eventType);

// The icon of that resource at 16 x 16; null when the module has none by that number.
vora::gdi::ImagePtr LoadEventIcon(LONG resource);

}  // namespace vora::visual
