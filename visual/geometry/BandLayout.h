#pragma once
// The bands of a chart stacked from the top of the drawing rectangle: bands of a fixed
// pixel height, and bands that share what is left in proportion to their relative heights
// (micrometres of paper).
#include <span>

#include "platform/base/WinTypes.h"

namespace vora::visual {

struct Band {
    bool visible = true;
    LONG pixelHeight = 0;  // non-zero: fixed height in pixels
    LONG relHeight = 0;    // weight in the height left after the fixed bands
    LONG top = 0;          // offsets from the top of the rectangle; kept while hidden
    LONG bottom = 0;
};

// Lays the visible bands out for `height` pixels and returns the layout units: the sum of
// the visible relative heights per pixel left after the fixed heights, or -1 when no pixel
// is left (the relative bands then get height 0). Hidden bands keep their edges; the last
// band of the array, when visible, ends exactly at `height`. Negative heights count as 0.
LONG LayOutBands(std::span<Band> bands, LONG height);

// The edges of the visible bands of [first, last] (the first visible from the start of the
// range, the last visible from its end); false when the range holds no visible band.
bool VisibleBandRange(std::span<const Band> bands, LONG first, LONG last, LONG* top, LONG* bottom);

}  // namespace vora::visual
