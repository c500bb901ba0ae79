#pragma once
// The chart pages of a printout. The chart is printed at a whole number of milliseconds per
// printer dot; the pages are cut from its visual axis at that same scale, so that together
// they show every position of the chart's extent once: no gap, no overlap, and no page
// after the last one with data.
#include "platform/gdi/GdiTypes.h"

namespace vora::visual {

// The pages needed for the visual extent [extentLeft, extentRight] at the print scale (both
// ends are data: the last sample is drawn too), each page as wide as the chart rectangle;
// none for an extent that ends before it starts or an empty rectangle.
LONG ChartPageCount(LONG extentLeft, LONG extentRight, const RECT& chart);

// The drawing offset of chart page `page` (from 0): the chart rectangle's left column shows
// the visual position extentLeft + page × width.
LONG ChartPageOffset(LONG extentLeft, LONG page, const RECT& chart);

}  // namespace vora::visual
