#pragma once
// The integer geometry of a track's curve: which times a rectangle shows, where a value
// lies, which value a row shows. Products are formed in wide integers before dividing (each
// division truncates toward zero) and results saturate to 32 bits, so no input overflows.
#include <cstdint>

#include "platform/gdi/GdiTypes.h"

namespace vora::store {

LONG SaturateToLong(int64_t v);

struct TimeWindow {
    LONG t1;
    LONG t2;
};

// The times one column left and one column right of [left, right): timeScale > 0.
TimeWindow PlotWindow(const RECT& bounds, LONG xOffset, LONG timeScale);
// The times of column x (a scaled time): [x * timeScale, (x + 1) * timeScale].
TimeWindow ColumnWindow(LONG x, LONG timeScale);
// The column of a time: time / timeScale - xOffset.
LONG ColumnOf(LONG time, LONG timeScale, LONG xOffset);
// The row of v: bottom - (v - min) * height / (max - min); max != min.
LONG RowOf(LONG v, LONG min, LONG max, const RECT& bounds);
// The value at row y: max - (y - top) * (max - min) / height; height > 0.
LONG ValueAtRow(LONG y, LONG min, LONG max, const RECT& bounds);

}  // namespace vora::store
