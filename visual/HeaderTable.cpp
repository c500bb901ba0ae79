/*
 * Lays out and draws the header tables of printouts. A rectangle is split among the cells by their
 * weights, either left to right (across) or bottom to top (upright). Each cell is then framed and
 * gets its label and value, in fonts made at the device's resolution. The two fixed tables have
 * empty values for the caller to fill.
 */
#include "visual/HeaderTable.h"

#include <cstdint>

#include "visual/chart/ChartMath.h"

namespace vora::visual {

using namespace vora::gdi;

namespace {

int64_t WeightSum(std::span<const HeaderCell> cells) {
    int64_t sum = 0;
    for (const HeaderCell& c : cells)
        sum += c.weight > 0 ? c.weight : 0;
    return sum;
}

// The share of `length` that `weight` takes; nothing for a table without weights.
int64_t Share(int64_t length, LONG weight, int64_t sum) {
    // Integer share, rounded down: with length 1000, weight 30 and sum 185, it is 30000 / 185 =
    // 162.
    return sum > 0 && weight > 0 ? length * weight / sum : 0;
}

// True points at the device's resolution; `upright` turns the text to run upward.
FontPtr TableFont(const char* face, LONG points, LONG dpiY, bool upright) {
    FontDesc d;
    d.height = -MulDiv(points, dpiY, 72);
    d.weight = 400;
    d.face = face;
    // An escapement of 900 tenths of a degree turns the text a quarter turn.
    d.escapement = upright ? 900 : 0;
    return CreateFont(d);
}

struct TableFonts {
    FontPtr label;
    FontPtr value;
};

TableFonts MakeTableFonts(LONG dpiY, bool upright) {
    return TableFonts{TableFont("Helvetica", 6, dpiY, upright),
                      TableFont("Arial", 10, dpiY, upright)};
}

}  // namespace

HeaderTable RecordingHeaderTable() {
    // The weights sum to 185, the same as the printout table's.
    return {{30, "Start of Recording", ""},
            {30, "Patient ID", ""},
            {50, "Patient Name", ""},
            {60, "File Name", ""},
            {15, "Page", ""}};
}

HeaderTable PrintoutHeaderTable() {
    return {{30, "Printout Time", ""},
            {30, "Start of Printout Range", ""},
            {30, "End of Printout Range", ""},
            {50, "Settings", ""},
            {45, "Unit", ""}};
}

std::vector<RECT> AcrossCellRects(const RECT& r, std::span<const HeaderCell> cells) {
    const int64_t sum = WeightSum(cells);
    const int64_t width = RectWidth(r);
    std::vector<RECT> rects;
    int64_t left = r.left;
    for (const HeaderCell& c : cells) {
        // Each cell ends one unit past its share and the next begins there: across a width of 1000
        // from 0, the first cell spans 0 to 163 and the second 163 to 326.
        const int64_t right = left + Share(width, c.weight, sum) + 1;
        // The edges are worked in int64_t and pass through Saturate before going into the RECT.
        rects.push_back(RECT{Saturate(left), r.top, Saturate(right), r.bottom});
        left = right;
    }
    return rects;
}

std::vector<RECT> UprightCellRects(const RECT& r, std::span<const HeaderCell> cells) {
    const int64_t sum = WeightSum(cells);
    const int64_t height = RectHeight(r);
    std::vector<RECT> rects;
    int64_t bottom = r.bottom;
    for (const HeaderCell& c : cells) {
        // Upright cells stack upward, so the first cell sits at the bottom.
        const int64_t top = bottom - Share(height, c.weight, sum) - 1;
        rects.push_back(RECT{r.left, Saturate(top), r.right, Saturate(bottom)});
        bottom = top;
    }
    return rects;
}

namespace {

// Frames every cell and writes its label, then its value beside the label's height: below
// it across, right of it (the line above, turned) upright.
void DrawCells(DeviceContext& dc, std::span<const HeaderCell> cells, std::span<const RECT> rects,
               bool upright, LONG thickness) {
    DcStateSaver saved(dc);
    SelectedPen pen(dc, StockPen(StockPenId::Black));
    // The fonts are made anew on each call, at this device's DpiY.
    const TableFonts fonts = MakeTableFonts(dc.DpiY(), upright);
    SelectedFont font(dc, fonts.label);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    // Only as many cells are drawn as there are both cells and rectangles.
    for (size_t i = 0; i < cells.size() && i < rects.size(); ++i) {
        const RECT& cell = rects[i];
        dc.Rectangle(cell.left, cell.top, cell.right, cell.bottom);
        DcStateSaver clip(dc);
        // Text is clipped to its cell; the saver restores the clip before the next cell.
        dc.IntersectClipRect(cell);
        // The offsets follow the table's thickness: for an across table 200 high the text starts
        // at (left + 20, top + 5), and for an upright one 200 wide at (left + 5, bottom - 20).
        const POINT at = upright ? POINT{cell.left + thickness / 40, cell.bottom - thickness / 10}
                                 : POINT{cell.left + thickness / 10, cell.top + thickness / 40};
        dc.SelectFont(fonts.label);
        dc.TextOut(at.x, at.y, cells[i].label);
        // The label's height is measured while the label font is still selected, and the value is
        // moved past it.
        const LONG labelHeight = dc.GetTextExtent(cells[i].label).cy;
        dc.SelectFont(fonts.value);
        if (upright)
            dc.TextOut(at.x + labelHeight, at.y, cells[i].value);
        else
            dc.TextOut(at.x, at.y + labelHeight, cells[i].value);
    }
}

}  // namespace

void DrawHeaderTableAcross(DeviceContext& dc, std::span<const HeaderCell> cells, const RECT& r) {
    // The thickness is the rectangle's height across and its width upright.
    DrawCells(dc, cells, AcrossCellRects(r, cells), false, RectHeight(r));
}

void DrawHeaderTableUpright(DeviceContext& dc, std::span<const HeaderCell> cells, const RECT& r) {
    DrawCells(dc, cells, UprightCellRects(r, cells), true, RectWidth(r));
}

}  // namespace vora::visual
