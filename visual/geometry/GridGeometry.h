#pragma once
// The paper of one chart band: where its stripes, dotted and solid lines and its value
// labels and caption lie for one rectangle at one time scale. The grid object paints what
// these functions compute.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdi/GdiTypes.h"

namespace vora::visual {

struct GridStripe {
    OLE_COLOR color = 0;
    LONG minVal = 0;
    LONG maxVal = 0;
};

// The grid's settings as its properties hold them (0 means "use the default" where the
// property says so; spacings of 0 or below count as unset).
struct GridSettings {
    LONG xSpacing = 0;
    LONG ySpacing = 0;
    LONG maxValue = 0;
    LONG minValue = 0;
    LONG labelYSpacing = 0;
    LONG labelYOffset = 0;
    LONG labelXSpacing = 0;
    LONG labelXOffset = 0;
    LONG yOffset = 0;
    LONG yHalfSpacing = 0;
    LONG labelMaxValue = 0;
    LONG labelMinValue = 0;
    LONG captionYPosition = 0;
    bool showLabels = true;
    bool showYHalfSpacing = true;
    bool showGridlines = true;
    std::vector<GridStripe> stripes;
};

// Where one paint call draws: the rectangle, its scales and the local clock.
struct GridView {
    RECT bounds{};
    LONG xOffset = 0;  // scaled time at column 0
    LONG msPerPixel = 0;
    int64_t clockStartMs = 0;  // the track start on the local clock, ms since 1601
    RECT paper{};              // the edges no label passes
};

// A line of one pixel's width: vertical (x, y1..y2) or horizontal (y, x1..x2), end excluded.
struct GridLine {
    LONG x1, y1, x2, y2;
    friend bool operator==(const GridLine&, const GridLine&) = default;
};

struct GridLabelPoint {
    LONG x;  // the centre of the text
    LONG y;
    double value;  // the label's value before LabelScale, unused for the caption
    bool caption;
    friend bool operator==(const GridLabelPoint&, const GridLabelPoint&) = default;
};

// What the lines pass draws, in drawing order.
struct GridLines {
    struct PerStripe {
        size_t stripe;
        std::vector<GridLine> minorVertical;  // half-way lines, only inside the stripe
        std::vector<GridLine> halfStep;       // dotted horizontal lines inside the stripe
    };
    std::vector<PerStripe> stripes;
    std::vector<GridLine> majorHorizontal;
    std::vector<GridLine> edges;  // bottom, then top
    std::vector<GridLine> majorVertical;
};

// False when the grid draws nothing at all (no spacing, no value range, no time scale).
bool GridDraws(const GridSettings& g, const GridView& v);

// The row of value v in the rectangle.
LONG GridRow(const GridSettings& g, const RECT& bounds, int64_t value);

// The fill rectangle of a stripe: on screen one row taller than the stripe (PatBlt of
// (maxVal - minVal) * H / R + 1 rows), on paper from the row of maxVal to that of minVal.
RECT StripeRect(const GridSettings& g, const RECT& bounds, const GridStripe& s, bool printer);

// The lines pass. On paper the minor vertical lines run from the row of the stripe's maximum
// to the row of its minimum; on screen over (maxVal - minVal) * H / R rows.
GridLines GridLinesOf(const GridSettings& g, const GridView& v, bool printer);

// The label columns and, in each, the value labels (when shown) then the caption (when
// `hasCaption`), in drawing order.
std::vector<GridLabelPoint> GridLabelsOf(const GridSettings& g, const GridView& v, bool hasCaption);

// The label font size in 1/10000 pt for a layout of `unitScale` units per pixel: 2400 /
// unitScale points, capped at 12 pt on screen; 0 when labels are not drawn (below 6 pt, or
// no valid unit scale).
int64_t GridLabelFontSize(LONG unitScale, bool printer);

}  // namespace vora::visual
