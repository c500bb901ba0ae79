#pragma once
// Texts of a chart printed on paper: the paper runs on past the chart's edges only on the
// next sheet, so a text the edge would cut is moved inside whole instead. The screen scrolls
// and keeps its texts where they belong.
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

}  // namespace vora::visual
