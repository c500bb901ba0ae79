/*
 * Paints a band's grid: stripe backgrounds, value labels and the grid lines. The settings, look
 * and view given to the constructor are passed to helpers that compute stripe rectangles, label
 * points and line sets. On screen, one-pixel lines are brush strips drawn with PatBlt; on paper
 * they are pen lines. LabelTexts centers each label on its point and moves it inside the paper,
 * dropping labels the horizontal fit rejects; Labels draws the kept labels, and ClipLabels removes
 * the same boxes from the clip region so later drawing leaves them clear.
 */
#include "visual/chart/GridPainter.h"

#include "visual/chart/ChartFont.h"
#include "visual/chart/GridResources.h"
#include "visual/geometry/LabelFormat.h"
#include "visual/geometry/PaperEdges.h"

namespace vora::visual {

namespace {

using namespace vora::gdi;

// A one-pixel line as a strip of the selected brush (screen) or a line of the selected pen
// (paper).
void DrawLine(DeviceContext& dc, const GridLine& l, bool printer) {
    // On screen a line with x1 == x2 is a vertical strip; any other line is drawn as a horizontal
    // strip at y1. For example, (5,10)-(5,30) becomes PatBlt(5, 10, 1, 20).
    if (printer) {
        dc.MoveTo(l.x1, l.y1);
        dc.LineTo(l.x2, l.y2);
    } else if (l.x1 == l.x2) {
        dc.PatBlt(l.x1, l.y1, 1, l.y2 - l.y1, PATCOPY);
    } else {
        dc.PatBlt(l.x1, l.y1, l.x2 - l.x1, 1, PATCOPY);
    }
}

void DrawLines(DeviceContext& dc, const std::vector<GridLine>& lines, bool printer) {
    for (const GridLine& l : lines)
        DrawLine(dc, l, printer);
}

}  // namespace

GridPainter::GridPainter(const GridSettings& settings, const GridLook& look, const GridView& view,
                         const std::vector<COLORREF>& stripeColors)
    : settings_(settings), look_(look), view_(view), stripeColors_(stripeColors) {}

void GridPainter::Background(DeviceContext& dc, bool printer) const {
    // stripeColors_ is indexed like settings_.stripes, so it needs at least as many entries.
    for (size_t i = 0; i < settings_.stripes.size(); ++i) {
        const BrushPtr brush = CreateSolidBrush(stripeColors_[i]);
        const RECT rc = StripeRect(settings_, view_.bounds, settings_.stripes[i], printer);
        if (printer) {
            dc.FillRect(rc, brush);
        } else {
            // The brush is selected only for this stripe's PatBlt.
            SelectedBrush selected(dc, brush);
            dc.PatBlt(rc.left, rc.top, RectWidth(rc), rc.bottom - rc.top, PATCOPY);
        }
    }
}

std::vector<GridPainter::PlacedText> GridPainter::LabelTexts(const DeviceContext& dc) const {
    std::vector<PlacedText> texts;
    // When a caption is set, a point marked as the caption shows the caption text instead of a
    // formatted value.
    for (const GridLabelPoint& p : GridLabelsOf(settings_, view_, !look_.caption.empty())) {
        std::string text =
            p.caption ? look_.caption : FormatLabel(look_.labelFormat, p.value, look_.labelScale);
        const SIZE extent = dc.GetTextExtent(text);
        texts.push_back(PlacedText{std::move(text), p.x, p.y, extent});
    }
    const RECT& paper = view_.paper;
    std::vector<RECT> boxes;
    for (PlacedText& t : texts) {
        // The box is centered on the label point with integer halving: a width of 11 gives left =
        // x - 5 and right = x + 6.
        const LONG left = t.x - t.extent.cx / 2, top = t.y - t.extent.cy / 2;
        RECT box{left, top, left + t.extent.cx, top + t.extent.cy};
        // Where no band follows (the View menu hides some), the chart's bottom would cut a
        // caption on its band's bottom edge: it moves up.
        const LONG dy = OverhangShiftY(box, paper.top, paper.bottom);
        t.y += dy;
        box.top += dy;
        box.bottom += dy;
        boxes.push_back(box);
    }
    // A label with no shift is dropped; every other label moves sideways by its shift.
    const auto shifts = ShiftsInsideEdges(boxes, paper.left, paper.right);
    std::vector<PlacedText> kept;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (!shifts[i])
            continue;
        kept.push_back(std::move(texts[i]));
        kept.back().x += *shifts[i];
    }
    return kept;
}

void GridPainter::Labels(DeviceContext& dc, LONG unitScale, bool printer) const {
    const int64_t size = GridLabelFontSize(unitScale, printer);
    // A size of 0 means no labels are drawn at this scale.
    if (size == 0)
        return;
    DcStateSaver saved(dc);
    SelectedFont font(dc, ChartFont("Arial", size));
    dc.SetTextColor(look_.color);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    for (const PlacedText& t : LabelTexts(dc))
        dc.TextOut(t.x - t.extent.cx / 2, t.y - t.extent.cy / 2, t.text);
}

void GridPainter::ClipLabels(DeviceContext& dc, LONG unitScale, bool printer) const {
    const int64_t size = GridLabelFontSize(unitScale, printer);
    if (size == 0)
        return;
    std::vector<RECT> room;
    {
        // The label font is selected only while measuring, so the clip boxes match the drawn
        // text's extents.
        SelectedFont font(dc, ChartFont("Arial", size));
        for (const PlacedText& t : LabelTexts(dc)) {
            const SIZE e = t.extent;
            room.push_back(RECT{t.x - e.cx / 2, t.y - e.cy / 2, t.x + e.cx / 2, t.y + e.cy / 2});
        }
    }
    // The DC state is not saved here, so the exclusions remain in effect for the drawing that
    // follows.
    for (const RECT& rc : room)
        dc.ExcludeClipRect(rc);
}

void GridPainter::Lines(DeviceContext& dc, bool printer) const {
    const GridLines lines = GridLinesOf(settings_, view_, printer);
    DcStateSaver saved(dc);
    dc.SetTextColor(look_.color);
    // Selecting the present objects again brings them back on every way out.
    SelectedBrush brush(dc, dc.SelectedBrush());
    SelectedPen pen(dc, dc.SelectedPen());
    for (const GridLines::PerStripe& s : lines.stripes) {
        // Each stripe's own color is set as the background color before its minor lines are drawn
        // over it.
        dc.SetBkColor(stripeColors_[s.stripe]);
        // On paper the minor pen draws both the minor verticals and the half steps; on screen the
        // brush changes from vertical dots to horizontal dots between them.
        if (printer)
            dc.SelectPen(GridPrinterMinorPen());
        else
            dc.SelectBrush(GridVerticalDotsBrush());
        DrawLines(dc, s.minorVertical, printer);
        if (!printer)
            dc.SelectBrush(GridHorizontalDotsBrush());
        DrawLines(dc, s.halfStep, printer);
    }
    // A cosmetic pen of width 0 draws one-pixel lines in the look's color on paper.
    if (printer)
        dc.SelectPen(CreatePen(PenDesc{PenType::Cosmetic, PenStyle::Solid, 0, look_.color}));
    else
        dc.SelectBrush(CreateSolidBrush(look_.color));
    // The major lines and edges are drawn after every stripe's minor lines, so they lie on top of
    // them.
    DrawLines(dc, lines.majorHorizontal, printer);
    DrawLines(dc, lines.edges, printer);
    DrawLines(dc, lines.majorVertical, printer);
}

}  // namespace vora::visual
