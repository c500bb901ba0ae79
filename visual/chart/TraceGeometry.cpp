/*
 * Turns band rectangles and scales into font sizes and mark positions, doing the arithmetic in 64
 * bits and passing each result through Saturate.
 */
#include "visual/chart/TraceGeometry.h"

#include <algorithm>
#include <cstdint>

#include "visual/geometry/ChartMath.h"

namespace vora::visual {

namespace {

// A unit scale of 0 or below gives 0 and never divides. 24000000 / 20000 gives 1200.
LONG SizeOver(int64_t numerator, LONG unitScale) {
    return unitScale > 0 ? Saturate(numerator / unitScale) : 0;
}

}  // namespace

LONG EventFontSize(LONG unitScale, bool printer) {
    const LONG s = SizeOver(24000000, unitScale);
    return printer ? s : std::min<LONG>(s, 120000);
}

LONG StFontSize(LONG unitScale) {
    return SizeOver(20000000, unitScale);
}

LONG TqrsFontSize(LONG unitScale) {
    return SizeOver(24000000, unitScale);
}

LONG TqrsMarkY(const RECT& band, LONG tqrs) {
    const int64_t top = band.top, bottom = band.bottom;
    const int64_t h = bottom - top;
    // Step is negative because top lies above bottom. For a band from 100 to 400: h is 300 and
    // step is -200, so tqrs 50 gives 100, 0 gives 300, and -25 gives 400.
    const int64_t step = (top - bottom) * 2 / 3;
    return Saturate(bottom - h / 3 + step * tqrs / 50);
}

LONG TqrsMarkHalfSize(LONG unitScale, bool printer) {
    const LONG s = SizeOver(800, unitScale);
    return printer ? s : std::min<LONG>(s, 4);
}

LONG BpTextTop(const RECT& band, LONG textHeight) {
    const int64_t h = int64_t{band.bottom} - band.top;
    return Saturate(int64_t{band.bottom} - textHeight / 2 - h / 4);
}

LONG ComplexWidth(LONG bandHeight) {
    // 2000 / 2500 is 4/5, so a band of 250 gives a width of 200.
    return Saturate(int64_t{bandHeight} * 2000 / 2500);
}

RECT ComplexRect(const RECT& band, LONG x) {
    const LONG width = ComplexWidth(Saturate(int64_t{band.bottom} - band.top));
    return {x, band.top, Saturate(int64_t{x} + width), band.bottom};
}

LONG ColumnOf(int64_t scaledTime, LONG xOffset) {
    return Saturate(scaledTime - xOffset);
}

RECT EcgSlot(const RECT& r, int i) {
    // The third is truncated, so the top slot can stop short of r.top: a height of 100 gives
    // thirds of 33, and slot 2 spans bottom - 99 to bottom - 66.
    const int64_t third = (int64_t{r.bottom} - r.top) / 3;
    return {r.left, Saturate(r.bottom - third * (i + 1)), r.right, Saturate(r.bottom - third * i)};
}

}  // namespace vora::visual
