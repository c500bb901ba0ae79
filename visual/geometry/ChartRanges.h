#pragma once
// Which pieces of the time axis one paint of a chart draws: the visible part of each time
// slice as a range of scaled times with its pixel columns, and the two cut markers that
// stand before every range that follows a cut pause.
#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "visual/geometry/TimeSlices.h"

namespace vora::visual {

struct ChartRange {
    LONG t1;  // scaled times shown, inside one slice
    LONG t2;
    LONG x1;  // their columns
    LONG x2;
    bool afterCut;  // a cut lies before this range: markers at cutX1 and cutX2
    LONG cutX1;     // the end of the slice before the cut
    LONG cutX2;     // the start of this range's slice
    LONG dataX1;    // the columns of the slice's recorded part within the range; empty
    LONG dataX2;    // (dataX1 > dataX2) when the range shows only time inside a pause
    friend bool operator==(const ChartRange&, const ChartRange&) = default;
};

// The ranges of the columns [left, right) of a rectangle whose column 0 shows the visual
// position xOffset, in drawing order; empty when the table shows nothing there.
std::vector<ChartRange> ChartRangesOf(const TimeSliceTable& table, LONG left, LONG right,
                                      LONG xOffset);

// The columns where the time slice that `range` shows part of begins and ends, for the same
// xOffset: its cuts. The first slice has no cut before it and the last none after it, and
// a chart without a table none at all (the widest columns there are).
RECT SliceEdgesOf(const TimeSliceTable& table, const ChartRange& range, LONG xOffset);

}  // namespace vora::visual
