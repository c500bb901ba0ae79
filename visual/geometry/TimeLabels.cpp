/*
 * Places the time line's clock labels for a range of columns. A spacing is chosen from the scale,
 * and label times are stepped between the edge times after SnapToClock has aligned them. Each
 * label time becomes a column and, by adding the recording's clock start, a clock time. Date
 * labels step at twice the spacing, half a spacing later, and appear only when a spacing is wide
 * in pixels.
 */
#include "visual/geometry/TimeLabels.h"

#include "platform/time/DateTimeText.h"
#include "visual/geometry/ChartMath.h"
#include "visual/geometry/ClockMath.h"

namespace vora::visual {

namespace {

constexpr int64_t kTenMinutes = 600000;

}  // namespace

TimeLabels TimeLabelsOf(LONG left, LONG right, LONG xOffset, LONG msPerPixel,
                        int64_t clockStartMs) {
    TimeLabels out;
    if (msPerPixel <= 0)
        return out;
    // Ten minutes below 10000 ms per pixel; otherwise one more ten-minute step for each whole
    // 10000. For example, 25000 ms per pixel gives 3 * 600000, i.e. 30 minutes.
    const int64_t spacing =
        msPerPixel < 10000 ? kTenMinutes : (int64_t{msPerPixel} / 10000 + 1) * kTenMinutes;
    out.spacingMs = spacing;
    const int64_t tl = int64_t{msPerPixel} * (int64_t{left} + xOffset);
    const int64_t tr = int64_t{msPerPixel} * (int64_t{right} + xOffset);
    const int64_t bound = LoopBound(int64_t{right} - left);
    auto column = [&](int64_t t) { return Saturate(t / msPerPixel - xOffset); };
    int64_t n = 0;
    // The loop runs to the snapped time one spacing past the right edge, capped by a bound taken
    // from the width.
    for (int64_t t = SnapToClock(tl, spacing, clockStartMs);
         t <= SnapToClock(tr + spacing, spacing, clockStartMs) && n < bound; t += spacing, ++n)
        out.times.push_back(TimeLabel{column(t), clockStartMs + t});
    // Dates need more than 200 pixels per spacing: 2000 ms per pixel gives 300 and shows them,
    // 3000 gives exactly 200 and does not.
    if (spacing / msPerPixel > 200) {
        n = 0;
        const int64_t twice = 2 * spacing;
        for (int64_t u = SnapToClock(tl, twice, clockStartMs) + spacing / 2;
             u <= SnapToClock(tr + twice, twice, clockStartMs) && n < bound; u += twice, ++n)
            out.dates.push_back(TimeLabel{column(u), clockStartMs + u});
    }
    return out;
}

std::string ClockText(int64_t clockMs) {
    const ClockTime c = ClockTimeOf(clockMs);
    SYSTEMTIME t{};
    t.wHour = static_cast<WORD>(c.hour);
    t.wMinute = static_cast<WORD>(c.minute);
    return vora::datetime::ClockText(t);
}

LONG TimeLineExtentLeft(int64_t clockStartMs, LONG msPerPixel) {
    // Time 0 is the recording's start. SnapToClock at ten-minute spacing gives the time the extent
    // is measured from, which is turned into a column and moved 30 pixels left.
    const int64_t lastTen = SnapToClock(0, kTenMinutes, clockStartMs);
    return Saturate(lastTen / msPerPixel - 30);
}

}  // namespace vora::visual
