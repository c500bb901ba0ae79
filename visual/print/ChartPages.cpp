/*
 * Counts the pages a printed chart is cut into and where each starts, in 64-bit sums so that
 * adding the page offsets of LONG values cannot overflow first.
 */
#include "visual/print/ChartPages.h"

#include <cstdint>

#include "visual/geometry/ChartMath.h"

namespace vora::visual {

LONG ChartPageCount(LONG extentLeft, LONG extentRight, const RECT& chart) {
    const int64_t width = RectWidth(chart);
    const int64_t extent = int64_t{extentRight} - extentLeft + 1;
    if (width <= 0 || extent <= 0)
        return 0;
    // Rounds up: an extent of 2500 over a width of 1000 gives (2500 + 999) / 1000 = 3 pages, the
    // last partly filled.
    return Saturate((extent + width - 1) / width);
}

LONG ChartPageOffset(LONG extentLeft, LONG page, const RECT& chart) {
    return Saturate(int64_t{extentLeft} - chart.left + int64_t{page} * RectWidth(chart));
}

}  // namespace vora::visual
