#pragma once
// Where the event, ST and T/QRS traces and the ECG page put their marks, as pure functions
// of the band rectangle and the scales. Every product is formed in 64 bits and saturated back
// to device coordinates. Font sizes are in 1/10000 point; a unit scale of 0 or below gives
// no usable size, and the callers then draw nothing.
#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

namespace vora::visual {

// The event trace's texts: 2400 / unitScale points, at most 12 points on screen.
LONG EventFontSize(LONG unitScale, bool printer);
// The ST caption: 2000 / unitScale points, unlimited.
LONG StFontSize(LONG unitScale);
// The biphasic digits: 2400 / unitScale points, unlimited.
LONG TqrsFontSize(LONG unitScale);

// The row of a T/QRS value: 0 one third of the band above its bottom, 50 at its top, -25 at
// its bottom; values outside the band lie outside it.
LONG TqrsMarkY(const RECT& band, LONG tqrs);
// Half the size of a T/QRS mark's X: 800 / unitScale, at most 4 on screen.
LONG TqrsMarkHalfSize(LONG unitScale, bool printer);
// The top of a biphasic digit of text height th.
LONG BpTextTop(const RECT& band, LONG textHeight);
// The width of one complex drawn upright in a band of that height: 4/5 of it.
LONG ComplexWidth(LONG bandHeight);
// The rectangle of an upright complex that starts at column x.
RECT ComplexRect(const RECT& band, LONG x);
// A device column: scaled time s shown at x = s - xOffset.
LONG ColumnOf(int64_t scaledTime, LONG xOffset);

// The ECG page's slot i (0 the bottom third, 1 the middle, 2 the top) of rectangle r.
RECT EcgSlot(const RECT& r, int i);

}  // namespace vora::visual
