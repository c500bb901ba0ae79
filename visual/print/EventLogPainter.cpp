/*
 * Makes the print fonts and a TextMeasurer bound to a device context, then draws the pages that
 * EventLogLayout computed with that measurer. Measuring and drawing share WrapOnDevice, so a row
 * split across columns breaks on paper at the lines the layout counted. The measurer's lambdas
 * hold the device context and fonts by reference, so both must outlive it.
 */
#include "visual/print/EventLogPainter.h"

#include "platform/gdi/TextLayout.h"

namespace vora::visual {

using namespace vora::gdi;

namespace {

FontPtr PrintFontOf(LONG points, LONG weight, LONG dpiY) {
    FontDesc d;
    // Points to device units: 10 points at 600 dpi gives MulDiv(10, 600, 72) = 83, negated.
    d.height = -MulDiv(points, dpiY, 72);
    d.weight = weight;
    d.face = "Arial";
    return CreateFont(d);
}

const FontPtr& Pick(const EventLogFonts& fonts, PrintFont f) {
    switch (f) {
        case PrintFont::Small:
            return fonts.small;
        case PrintFont::Bold:
            return fonts.bold;
        case PrintFont::Normal:
            break;
    }
    // Normal, and any value outside the switch, falls back to the normal font.
    return fonts.normal;
}

// Texts and notes wrap at their column's edge, a word wider than the column included.
constexpr UINT kWrap = DT_WORDBREAK | DT_EDITCONTROL;

// The lines DrawText makes of text in the selected font: the same wrapping, measured alike.
std::vector<std::string_view> WrapOnDevice(const DeviceContext& dc, std::string_view text,
                                           LONG width, size_t maxLines) {
    // Measures with the font now selected on dc, so callers select the row's font first.
    return WrapText(
        text, width, kWrap, [&dc](std::string_view s) { return dc.GetTextExtent(s).cx; }, maxLines);
}

// A part of a text that goes on from or into another column, line by line as it was laid out.
void DrawLines(DeviceContext& dc, std::string_view text, size_t lines, const RECT& rc) {
    // The rectangle is as wide as the layout's text column, so this wrap gives the same lines,
    // each one line height tall as lineHeight reported.
    const LONG height = dc.GetTextMetrics().height;
    LONG y = rc.top;
    for (std::string_view line : WrapOnDevice(dc, text, RectWidth(rc), lines)) {
        RECT lineRect{rc.left, y, rc.right, y + height};
        // Flags 0: each line is drawn on its own without further wrapping.
        dc.DrawText(line, &lineRect, 0);
        y += height;
    }
}

}  // namespace

// 6-point normal, 10-point normal and 10-point bold Arial.
EventLogFonts MakeEventLogFonts(LONG dpiY) {
    return EventLogFonts{PrintFontOf(6, 400, dpiY), PrintFontOf(10, 400, dpiY),
                         PrintFontOf(10, 700, dpiY)};
}

// Each call selects its font through a SelectedFont scoped to that call.
TextMeasurer DeviceTextMeasurer(DeviceContext& dc, const EventLogFonts& fonts) {
    TextMeasurer m;
    m.extent = [&dc, &fonts](PrintFont f, std::string_view text) {
        SelectedFont font(dc, Pick(fonts, f));
        return dc.GetTextExtent(text);
    };
    m.wrap = [&dc, &fonts](PrintFont f, std::string_view text, LONG width, size_t maxLines) {
        SelectedFont font(dc, Pick(fonts, f));
        return WrapOnDevice(dc, text, width, maxLines);
    };
    m.lineHeight = [&dc, &fonts](PrintFont f) {
        SelectedFont font(dc, Pick(fonts, f));
        return dc.GetTextMetrics().height;
    };
    return m;
}

void PaintEventLogPage(DeviceContext& dc, std::span<const PrintRow> rows, const EventLogPage& page,
                       const EventLogFonts& fonts) {
    DcStateSaver saved(dc);
    SelectedPen pen(dc, StockPen(StockPenId::Black));
    SelectedFont font(dc, fonts.normal);
    for (const EventLogColumn& column : page.columns) {
        dc.FillRect(column.frame, StockBrush(StockBrushId::White));
        dc.Rectangle(column.frame.left, column.frame.top, column.frame.right, column.frame.bottom);
        DcStateSaver columnClip(dc);
        // Only a column whose one line is taller than its frame gets this clip.
        if (column.clipped)
            dc.IntersectClipRect(column.frame);
        for (const PlacedRow& placed : column.rows) {
            // A row index outside rows is skipped instead of read.
            if (placed.index < 0 || placed.index >= static_cast<int64_t>(rows.size()))
                continue;
            const PrintRow& row = rows[static_cast<size_t>(placed.index)];
            // The bold font matches the one WidestTimesFrom measured the time in.
            dc.SelectFont(row.bold ? fonts.bold : fonts.normal);
            if (placed.showTime) {
                RECT time = placed.time;
                dc.DrawText(row.timeText, &time, DT_RIGHT);
            }
            // A whole row fits its rectangles, so DrawText wraps it in one call with the layout's
            // flags.
            if (placed.whole) {
                RECT text = placed.text;
                dc.DrawText(row.eventText, &text, kWrap);
                if (!row.infoText.empty()) {
                    dc.SelectFont(fonts.small);
                    RECT note = placed.note;
                    dc.DrawText(row.infoText, &note, kWrap);
                }
                continue;
            }
            // A continued row draws exactly the counted lines from its begin offsets.
            if (placed.textLines > 0)
                DrawLines(dc, std::string_view(row.eventText).substr(placed.textBegin),
                          placed.textLines, placed.text);
            if (placed.noteLines > 0) {
                dc.SelectFont(fonts.small);
                DrawLines(dc, std::string_view(row.infoText).substr(placed.noteBegin),
                          placed.noteLines, placed.note);
            }
        }
    }
}

}  // namespace vora::visual
