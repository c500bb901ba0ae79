#pragma once
// Measures and paints a printed event-log page on a device: the fonts in true points at the
// device's resolution, the measures the layout is computed from, and the drawing of exactly
// the layout that was kept.
#include <span>

#include "platform/gdi/DeviceContext.h"
#include "visual/print/EventLogLayout.h"

namespace vora::visual {

struct EventLogFonts {
    vora::gdi::FontPtr small;   // the notes
    vora::gdi::FontPtr normal;  // ordinary rows and every measure of the columns
    vora::gdi::FontPtr bold;    // bold rows
};

// The fonts at dpiY dots per inch.
EventLogFonts MakeEventLogFonts(LONG dpiY);

// Measures on dc with the fonts; the selection is restored after every measure.
TextMeasurer DeviceTextMeasurer(vora::gdi::DeviceContext& dc, const EventLogFonts& fonts);

// Draws the page as laid out: each column filled white and framed, each row's time
// right-aligned, its text and note word-wrapped; a clipped column's row is cut at its frame.
void PaintEventLogPage(vora::gdi::DeviceContext& dc, std::span<const PrintRow> rows,
                       const EventLogPage& page, const EventLogFonts& fonts);

}  // namespace vora::visual
