#pragma once
// Where things sit on a printed page. Lengths are fixed in tenths of a millimetre from the
// top-left corner of the printable area and turned into device dots at the page's
// resolution.
#include "platform/gdi/GdiTypes.h"

namespace vora::visual {

// n tenths of a millimetre at dpi dots per inch (integer division, as every page item).
LONG TenthsMmToDots(LONG n, LONG dpi);

struct ChartPageGeometry {
    RECT chart;        // the strip of chart: 260 mm by 180 mm
    RECT headerStrip;  // the recording table, upright, along the left edge
};

struct EventLogPageGeometry {
    RECT recordingTable;
    RECT printoutTable;
    POINT title;
    RECT eventLog;      // the area the event rows are laid out in
    POINT footerLeft;   // left end of the left footer text
    POINT footerRight;  // right end of the right footer text
};

ChartPageGeometry ChartPageRects(LONG dpiX, LONG dpiY);
EventLogPageGeometry EventLogPageRects(LONG dpiX, LONG dpiY);

}  // namespace vora::visual
