/*
 * Prints the event log. It makes its three Arial fonts at the device's vertical resolution and
 * measures text with the device context. It then paints pages whose columns and rows are already
 * placed. The measurer's lambdas capture the device context and the fonts by reference, so both
 * must outlive the TextMeasurer.
 */
#include "visual/EventLogPainter.h"

namespace vora::visual {

using namespace vora::gdi;

namespace {

FontPtr PrintFontOf(LONG points, LONG weight, LONG dpiY) {
    FontDesc d;
    // Points to pixels at the device's resolution: 10 points at 96 dpi gives MulDiv(10, 96, 72) =
    // 13, and at 600 dpi gives 83.
    d.height = -MulDiv(points, dpiY, 72);
    d.weight = weight;
    d.face = "Arial";
    return CreateFont(d);
}

// Normal, and any value not listed, falls through to the normal font.
const FontPtr& Pick(const EventLogFonts& fonts, PrintFont f) {
    switch (f) {
        case PrintFont::Small:
            return fonts.small;
        case PrintFont::Bold:
            return fonts.bold;
        case PrintFont::Normal:
            break;
    }
    return fonts.normal;
}

}  // namespace

EventLogFonts MakeEventLogFonts(LONG dpiY) {
    return EventLogFonts{PrintFontOf(6, 400, dpiY), PrintFontOf(10, 400, dpiY),
                         PrintFontOf(10, 700, dpiY)};
}

TextMeasurer DeviceTextMeasurer(DeviceContext& dc, const EventLogFonts& fonts) {
    TextMeasurer m;
    m.extent = [&dc, &fonts](PrintFont f, std::string_view text) {
        // The font is selected only for this one measurement.
        SelectedFont font(dc, Pick(fonts, f));
        return dc.GetTextExtent(text);
    };
    m.wrappedHeight = [&dc, &fonts](PrintFont f, std::string_view text, LONG width) {
        SelectedFont font(dc, Pick(fonts, f));
        // A rectangle of the given width and no height: DT_CALCRECT grows its height to fit the
        // wrapped text without drawing, and a negative result is taken as 0.
        RECT rc{0, 0, width, 0};
        dc.DrawText(text, &rc, DT_WORDBREAK | DT_CALCRECT);
        return std::max<LONG>(RectHeight(rc), 0);
    };
    return m;
}

void PaintEventLogPage(DeviceContext& dc, std::span<const PrintRow> rows, const EventLogPage& page,
                       const EventLogFonts& fonts) {
    DcStateSaver saved(dc);
    SelectedPen pen(dc, StockPen(StockPenId::Black));
    SelectedFont font(dc, fonts.normal);
    for (const EventLogColumn& column : page.columns) {
        // Each column is filled white and then framed in the black pen.
        dc.FillRect(column.frame, StockBrush(StockBrushId::White));
        dc.Rectangle(column.frame.left, column.frame.top, column.frame.right, column.frame.bottom);
        // The clip is saved per column, so one column's clip does not narrow the next.
        DcStateSaver columnClip(dc);
        if (column.clipped)
            dc.IntersectClipRect(column.frame);
        for (const PlacedRow& placed : column.rows) {
            // Rows whose index falls outside the rows given are skipped.
            if (placed.index < 0 || placed.index >= static_cast<int64_t>(rows.size()))
                continue;
            const PrintRow& row = rows[static_cast<size_t>(placed.index)];
            // The font is chosen row by row: bold rows in bold, the rest normal.
            dc.SelectFont(row.bold ? fonts.bold : fonts.normal);
            RECT time = placed.time;
            dc.DrawText(row.timeText, &time, DT_RIGHT);
            RECT text = placed.text;
            dc.DrawText(row.eventText, &text, DT_WORDBREAK);
            if (!row.infoText.empty()) {
                // The info note is drawn in the small font, and only when it has text.
                dc.SelectFont(fonts.small);
                RECT note = placed.note;
                dc.DrawText(row.infoText, &note, DT_WORDBREAK);
            }
        }
    }
}

}  // namespace vora::visual
