#include "visual/print/ChartPages.h"

#include <algorithm>
#include <cstdint>

#include "visual/chart/ChartMath.h"

namespace vora::visual {

namespace {

// 2.54 cm per inch times 60000 ms per minute.
constexpr int64_t kMsDotsPerInchCmPerMinute = 152400;

}  // namespace

MsPerPixel MsPerPrinterDot(LONG dpiX, CmPerMinute speed) {
    const int64_t cm = speed.value > 0 ? speed.value : 1;
    const int64_t dpi = dpiX > 0 ? dpiX : 1;
    return MsPerPixel{Saturate(std::max<int64_t>(kMsDotsPerInchCmPerMinute / (dpi * cm), 1))};
}

LONG ChartPageCount(LONG extentLeft, LONG extentRight, const RECT& chart) {
    const int64_t width = RectWidth(chart);
    const int64_t extent = int64_t{extentRight} - extentLeft + 1;
    if (width <= 0 || extent <= 0)
        return 0;
    return Saturate((extent + width - 1) / width);
}

LONG ChartPageOffset(LONG extentLeft, LONG page, const RECT& chart) {
    return Saturate(int64_t{extentLeft} - chart.left + int64_t{page} * RectWidth(chart));
}

}  // namespace vora::visual
