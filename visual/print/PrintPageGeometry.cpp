/*
 * Fixed page layouts in tenths of a millimetre, turned into device dots per axis, so every
 * rectangle and point lands at the same place on paper at any resolution.
 */
#include "visual/print/PrintPageGeometry.h"

#include <cstdint>

#include "visual/geometry/ChartMath.h"

namespace vora::visual {

// The 64-bit product avoids overflow and the quotient truncates. For example, at 300 dpi, 1900
// tenths gives 300*1900/254 = 2244 dots.
LONG TenthsMmToDots(LONG n, LONG dpi) {
    return Saturate(int64_t{dpi} * n / 254);
}

namespace {

RECT Rect(LONG dpiX, LONG dpiY, LONG left, LONG top, LONG right, LONG bottom) {
    return RECT{TenthsMmToDots(left, dpiX), TenthsMmToDots(top, dpiY), TenthsMmToDots(right, dpiX),
                TenthsMmToDots(bottom, dpiY)};
}

POINT Point(LONG dpiX, LONG dpiY, LONG x, LONG y) {
    return POINT{TenthsMmToDots(x, dpiX), TenthsMmToDots(y, dpiY)};
}

}  // namespace

ChartPageGeometry ChartPageRects(LONG dpiX, LONG dpiY) {
    ChartPageGeometry g;
    g.chart = Rect(dpiX, dpiY, 120, 100, 2720, 1900);
    // The strip starts at the device's own left edge.
    g.headerStrip = Rect(dpiX, dpiY, 0, 100, 70, 1900);
    return g;
}

EventLogPageGeometry EventLogPageRects(LONG dpiX, LONG dpiY) {
    EventLogPageGeometry g;
    g.recordingTable = Rect(dpiX, dpiY, 100, 150, 1900, 220);
    g.printoutTable = Rect(dpiX, dpiY, 100, 220, 1900, 290);
    g.title = Point(dpiX, dpiY, 100, 350);
    g.eventLog = Rect(dpiX, dpiY, 100, 400, 1900, 2700);
    g.footerLeft = Point(dpiX, dpiY, 100, 2720);
    g.footerRight = Point(dpiX, dpiY, 1900, 2720);
    return g;
}

}  // namespace vora::visual
