/*
 * Integer conversions between time, column, value and row. Each computes in 64 or 128 bits and
 * clamps the result to LONG, so extreme bounds, offsets and scales give the nearest 32-bit value
 * instead of wrapping.
 */
#include "store/CurveGeometry.h"

#include <algorithm>

namespace vora::store {

LONG SaturateToLong(int64_t v) {
    return static_cast<LONG>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

namespace {
// Two 33-bit factors can exceed 64 bits; 128 bits hold every product formed here.
using Wide = __int128;

LONG Saturate(Wide v) {
    if (v < INT32_MIN)
        return INT32_MIN;
    if (v > INT32_MAX)
        return INT32_MAX;
    return static_cast<LONG>(v);
}
}  // namespace

TimeWindow PlotWindow(const RECT& bounds, LONG xOffset, LONG timeScale) {
    // The window reaches one column beyond each side. For left 10, right 20, offset 5 and scale
    // 100, it runs from 1400 to 2600.
    Wide left = Wide{bounds.left} + xOffset - 1;
    Wide right = Wide{bounds.right} + xOffset + 1;
    return TimeWindow{Saturate(left * timeScale), Saturate(right * timeScale)};
}

TimeWindow ColumnWindow(LONG x, LONG timeScale) {
    return TimeWindow{SaturateToLong(int64_t{x} * timeScale),
                      SaturateToLong((int64_t{x} + 1) * timeScale)};
}

LONG ColumnOf(LONG time, LONG timeScale, LONG xOffset) {
    // The division truncates toward zero, so time -150 with scale 100 gives column -1, not -2,
    // before the offset is taken off.
    return SaturateToLong(int64_t{time} / timeScale - xOffset);
}

LONG RowOf(LONG v, LONG min, LONG max, const RECT& bounds) {
    Wide height = Wide{bounds.bottom} - bounds.top;
    // Example: v 50 in 0..100 with top 0 and bottom 200 gives row 100; v at max gives top, and v
    // at min gives bottom.
    return Saturate(bounds.bottom - (Wide{v} - min) * height / (Wide{max} - min));
}

LONG ValueAtRow(LONG y, LONG min, LONG max, const RECT& bounds) {
    Wide height = Wide{bounds.bottom} - bounds.top;
    // This is the inverse of RowOf: with the same bounds and range, row 100 gives 50.
    return Saturate(max - (Wide{y} - bounds.top) * (Wide{max} - min) / height);
}

}  // namespace vora::store
