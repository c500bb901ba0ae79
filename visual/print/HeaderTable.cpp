#include "visual/print/HeaderTable.h"

#include <algorithm>
#include <cstdint>

#include "visual/geometry/ChartMath.h"
#include "visual/print/CellText.h"

namespace vora::visual {

using namespace vora::gdi;

namespace {

constexpr char kLabelFace[] = "Helvetica";
constexpr char kValueFace[] = "Arial";

int64_t WeightSum(std::span<const HeaderCell> cells) {
    int64_t sum = 0;
    for (const HeaderCell& c : cells)
        sum += c.weight > 0 ? c.weight : 0;
    return sum;
}

// The share of `length` that `weight` takes; nothing for a table without weights.
int64_t Share(int64_t length, LONG weight, int64_t sum) {
    return sum > 0 && weight > 0 ? length * weight / sum : 0;
}

// A font of `height` device units; `upright` turns the text to run upward.
FontPtr TableFont(const char* face, LONG height, bool upright) {
    FontDesc d;
    d.height = -height;
    d.weight = 400;
    d.face = face;
    d.escapement = upright ? 900 : 0;
    return CreateFont(d);
}

// True points at the device's resolution.
LONG PointsHigh(LONG points, LONG dpiY) {
    return MulDiv(points, dpiY, 72);
}

}  // namespace

HeaderTable RecordingHeaderTable() {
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
        const int64_t right = left + Share(width, c.weight, sum) + 1;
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
        const int64_t top = bottom - Share(height, c.weight, sum) - 1;
        rects.push_back(RECT{r.left, Saturate(top), r.right, Saturate(bottom)});
        bottom = top;
    }
    return rects;
}

namespace {

// A cell's text fitted to the length the cell leaves it: the labels in 6 points, the values
// in 10 points or, where that does not fit, smaller down to 6 points and then in lines.
CellText FitText(DeviceContext& dc, const char* face, const std::string& text, LONG length,
                 LONG largestPoints, bool upright) {
    const TextWidthAt measure = [&](std::string_view piece, LONG height) {
        SelectedFont font(dc, TableFont(face, height, upright));
        return dc.GetTextExtent(piece).cx;
    };
    return FitCellText(text, length, PointsHigh(largestPoints, dc.DpiY()), PointsHigh(6, dc.DpiY()),
                       measure);
}

// Writes the lines from `at` on, each line one text height further down (across) or to the
// right (upright, where the tops of the letters face left); returns how far they reach. In a
// cell whose texts take more than one line each steps only the font's em, so that the lines
// of a 6-point value fit the cell's thickness beside its label.
LONG WriteLines(DeviceContext& dc, const char* face, const CellText& text, POINT at, bool upright,
                bool tight) {
    SelectedFont font(dc, TableFont(face, text.fontHeight, upright));
    LONG advance = 0;
    for (const std::string& line : text.lines) {
        if (upright)
            dc.TextOut(Saturate(int64_t{at.x} + advance), at.y, line);
        else
            dc.TextOut(at.x, Saturate(int64_t{at.y} + advance), line);
        const LONG step = tight ? text.fontHeight : dc.GetTextExtent(line).cy;
        advance = Saturate(int64_t{advance} + step);
    }
    return advance;
}

// Frames every cell and writes its label, then its value beside the label's lines: below
// them across, right of them upright.
void DrawCells(DeviceContext& dc, std::span<const HeaderCell> cells, std::span<const RECT> rects,
               bool upright, LONG thickness) {
    DcStateSaver saved(dc);
    SelectedPen pen(dc, StockPen(StockPenId::Black));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    // The texts keep this far from the cell's ends and from its sides.
    const LONG endGap = thickness / 10;
    const LONG sideGap = thickness / 40;
    for (size_t i = 0; i < cells.size() && i < rects.size(); ++i) {
        const RECT& cell = rects[i];
        dc.Rectangle(cell.left, cell.top, cell.right, cell.bottom);
        DcStateSaver clip(dc);
        dc.IntersectClipRect(cell);
        const POINT at = upright ? POINT{cell.left + sideGap, cell.bottom - endGap}
                                 : POINT{cell.left + endGap, cell.top + sideGap};
        const int64_t cellLength = upright ? RectHeight(cell) : RectWidth(cell);
        const LONG length = Saturate(std::max<int64_t>(cellLength - 2 * int64_t{endGap}, 1));
        const CellText label = FitText(dc, kLabelFace, cells[i].label, length, 6, upright);
        const CellText value = FitText(dc, kValueFace, cells[i].value, length, 10, upright);
        const bool tight = label.lines.size() > 1 || value.lines.size() > 1;
        const LONG labelLines = WriteLines(dc, kLabelFace, label, at, upright, tight);
        const POINT valueAt = upright ? POINT{Saturate(int64_t{at.x} + labelLines), at.y}
                                      : POINT{at.x, Saturate(int64_t{at.y} + labelLines)};
        WriteLines(dc, kValueFace, value, valueAt, upright, tight);
    }
}

}  // namespace

void DrawHeaderTableAcross(DeviceContext& dc, std::span<const HeaderCell> cells, const RECT& r) {
    DrawCells(dc, cells, AcrossCellRects(r, cells), false, RectHeight(r));
}

void DrawHeaderTableUpright(DeviceContext& dc, std::span<const HeaderCell> cells, const RECT& r) {
    DrawCells(dc, cells, UprightCellRects(r, cells), true, RectWidth(r));
}

}  // namespace vora::visual
