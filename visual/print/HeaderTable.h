#pragma once
// The header tables of a printout: rows of labelled cells whose widths share the table's
// length by weight, drawn across the top of an event-log page or upright along the left
// edge of a chart page. The cell geometry is computed first, then painted.
#include <span>
#include <string>
#include <vector>

#include "platform/gdi/DeviceContext.h"

namespace vora::visual {

struct HeaderCell {
    LONG weight;
    std::string label;
    std::string value;
};

using HeaderTable = std::vector<HeaderCell>;

// The recording's table: start, patient id, patient name, file name, page.
HeaderTable RecordingHeaderTable();
// The printout's table: printout time, start and end of the printout range, settings, unit.
HeaderTable PrintoutHeaderTable();

// The cells of a table across r from left to right: each takes its share of the width by
// weight (product first) and reaches one column into its right neighbour.
std::vector<RECT> AcrossCellRects(const RECT& r, std::span<const HeaderCell> cells);
// The cells upright in r from the bottom up, each one row into the cell above.
std::vector<RECT> UprightCellRects(const RECT& r, std::span<const HeaderCell> cells);

// Each cell framed (and filled with the selected brush), its label in small type above its
// value; upright, the texts run upward with their tops to the left.
void DrawHeaderTableAcross(vora::gdi::DeviceContext& dc, std::span<const HeaderCell> cells,
                           const RECT& r);
void DrawHeaderTableUpright(vora::gdi::DeviceContext& dc, std::span<const HeaderCell> cells,
                            const RECT& r);

}  // namespace vora::visual
