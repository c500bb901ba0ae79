#pragma once
// The three units a chart's horizontal scale is given in, each a type of its own so that one
// is never handed where another is meant: the view settings and the printout speak of paper
// speed, a plot of milliseconds per millimetre of paper and, once its height is known, of
// milliseconds per pixel. The interfaces keep their plain LONG properties under the names
// they were published with (a plot's "TimeScale" is ms per pixel, the settings' "TimeScale"
// cm per minute); the classes behind them convert at the property and work in these types.
#include <algorithm>
#include <cstdint>

#include "interfaces/ChartContract.h"
#include "platform/base/WinTypes.h"
#include "visual/geometry/ChartMath.h"

namespace vora::visual {

// Centimetres of paper per minute of recording (vora::chart::paper_speed names those offered).
struct CmPerMinute {
    LONG value = vora::chart::paper_speed::kDefault;
    friend constexpr auto operator<=>(const CmPerMinute&, const CmPerMinute&) = default;
};

// Milliseconds of recording per millimetre of paper: a plot's aspect. With band heights in
// micrometres of paper it is also milliseconds per 1000 layout units.
struct MsPerMm {
    LONG value = 0;
    friend constexpr auto operator<=>(const MsPerMm&, const MsPerMm&) = default;
};

// Milliseconds of recording per pixel of a screen or dot of a printer: the scale every
// plottable draws at (SizeInfo::timeScale).
struct MsPerPixel {
    LONG value = 0;
    friend constexpr auto operator<=>(const MsPerPixel&, const MsPerPixel&) = default;
};

// The aspect of a plot at a paper speed other than 0: a minute is 60000 ms on speed x 10 mm
// of paper, so 1 cm per minute is 6000 ms per mm, 2 cm 3000, 3 cm 2000.
constexpr MsPerMm AspectAt(CmPerMinute speed) {
    return MsPerMm{6000 / speed.value};
}

// The milliseconds per pixel of a plot at an aspect, for a band layout of
// `micrometresPerPixel` layout units per pixel (IPlotManager::pixelHeight). Formed in 64 bits
// and not held to any range: a result below 1 means the aspect gives no scale at this height.
constexpr int64_t MsPerPixelAt(MsPerMm aspect, LONG micrometresPerPixel) {
    return int64_t{aspect.value} * micrometresPerPixel / 1000;
}

// Milliseconds of recording per printer dot at a paper speed: 60000 ms over the dots of the
// centimetres that pass in a minute (2.54 cm an inch). Formed in 64 bits and at least 1, since
// everything drawn at the print scale divides by it. A speed of 0 or below prints at the
// default speed; a resolution of 0 or below counts as 1 dpi.
constexpr MsPerPixel MsPerPrinterDot(LONG dpiX, CmPerMinute speed) {
    constexpr int64_t kMsDotsPerInchCmPerMinute = 152400;
    const int64_t cm = speed.value > 0 ? speed.value : vora::chart::paper_speed::kDefault;
    const int64_t dpi = dpiX > 0 ? dpiX : 1;
    return MsPerPixel{Saturate(std::max<int64_t>(kMsDotsPerInchCmPerMinute / (dpi * cm), 1))};
}

}  // namespace vora::visual
