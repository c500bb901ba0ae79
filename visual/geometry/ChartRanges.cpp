/*
 * Converts the left and right columns to times, skips the slices that end before the left time,
 * and emits one range per slice until the slice reaching past the right time. Every range after
 * the first carries the cut markers between its slice and the one before it.
 */
#include "visual/geometry/ChartRanges.h"

#include <algorithm>

#include "visual/geometry/ChartMath.h"

namespace vora::visual {

namespace {

LONG Column(const TimeSliceTable& table, LONG scaledTime, LONG xOffset) {
    // Subtracted in 64 bits and saturated, so an offset near the limits cannot wrap.
    return Saturate(int64_t{MapTimeToVisual(table, scaledTime, CutSide::Earlier)} - xOffset);
}

// The times t1..t2 of `slice`.
ChartRange Range(const TimeSliceTable& table, const TimeSlice& slice, LONG t1, LONG t2,
                 LONG xOffset) {
    // The data columns clamp to the slice's recorded part. A range lying wholly in a pause gets
    // dataX1 > dataX2.
    return ChartRange{t1,
                      t2,
                      Column(table, t1, xOffset),
                      Column(table, t2, xOffset),
                      false,
                      0,
                      0,
                      Column(table, std::max(t1, slice.dataStart), xOffset),
                      Column(table, std::min(t2, slice.dataEnd), xOffset)};
}

}  // namespace

std::vector<ChartRange> ChartRangesOf(const TimeSliceTable& table, LONG left, LONG right,
                                      LONG xOffset) {
    std::vector<ChartRange> ranges;
    // Snapping the left edge earlier and the right edge later keeps columns on both edges inside
    // the ranges.
    const LONG b = MapVisualToTime(table, Saturate(int64_t{left} + xOffset), CutSide::Earlier);
    const LONG c = MapVisualToTime(table, Saturate(int64_t{right} + xOffset), CutSide::Later);
    size_t i = 0;
    while (i < table.size() && table[i].timeEnd < b)
        ++i;
    if (i == table.size())
        return ranges;
    // The whole view lies in one slice: a single range with no cut markers.
    if (table[i].timeEnd > c) {
        ranges.push_back(Range(table, table[i], b, c, xOffset));
        return ranges;
    }
    ranges.push_back(Range(table, table[i], b, table[i].timeEnd, xOffset));
    for (size_t j = i + 1; j < table.size(); ++j) {
        const TimeSlice& s = table[j];
        // The slice that reaches past the right time ends the list at that time.
        const bool last = s.timeEnd > c;
        ChartRange r = Range(table, s, s.timeStart, last ? c : s.timeEnd, xOffset);
        r.afterCut = true;
        r.cutX1 = Saturate(int64_t{table[j - 1].visualEnd} - xOffset);
        r.cutX2 = Saturate(int64_t{s.visualStart} - xOffset);
        ranges.push_back(r);
        if (last)
            break;
    }
    return ranges;
}

RECT SliceEdgesOf(const TimeSliceTable& table, const ChartRange& range, LONG xOffset) {
    // With no table or slice these widest values stand, meaning no cut on either side.
    RECT edges{kLongMin, 0, kLongMax, 0};
    size_t i = 0;
    while (i < table.size() && table[i].timeEnd < range.t1)
        ++i;
    if (i == table.size())
        return edges;
    // The first slice has no cut before it, and the last none after it.
    if (i > 0)
        edges.left = Saturate(int64_t{table[i].visualStart} - xOffset);
    if (i + 1 < table.size())
        edges.right = Saturate(int64_t{table[i].visualEnd} - xOffset);
    return edges;
}

}  // namespace vora::visual
