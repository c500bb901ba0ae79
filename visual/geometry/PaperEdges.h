#pragma once
// Texts of a chart at the edges of its paper: on a page, at the ends of a time slice, at
// the start of the data and at the top and bottom of the chart, a text the edge would cut is
// moved inside whole instead. The screen scrolls past its window's edges, and keeps its texts
// where they belong there.
#include <optional>
#include <span>
#include <vector>

#include "platform/gdi/GdiTypes.h"

namespace vora::visual {

// The horizontal shift of each text box for a chart whose columns run from left to right
// (right excluded): 0 for a box inside, the overhang for a box the left or right edge would
// cut. Left out (nullopt): a box wholly outside (nothing of it would show, and a file of the
// page should not carry it hidden), one that moved would cover another text that is drawn,
// and one wider than the chart.
std::vector<std::optional<LONG>> ShiftsInsideEdges(std::span<const RECT> boxes, LONG left,
                                                   LONG right);

// The shift of a text box that belongs to this chart (its mark lies inside) so that it lies
// inside whole: right by what passes the left edge, else left by what passes the right edge.
LONG OverhangShift(const RECT& box, LONG left, LONG right);
// The same downward (positive) or upward shift for the rows from top to bottom (excluded).
LONG OverhangShiftY(const RECT& box, LONG top, LONG bottom);

// The edges a chart's texts stay within: the paper's where they are given (not empty); else
// on a page the rectangle drawn, and on a screen none, as it scrolls past its window's edges.
RECT TextEdges(const RECT& paper, const RECT& bounds, bool printer);

}  // namespace vora::visual
