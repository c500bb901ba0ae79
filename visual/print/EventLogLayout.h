#pragma once
// The pages of a printed event log: each row shows its time right-aligned in a first
// column and its text word-wrapped beside it, with an acknowledgement note in small type
// below. A page holds one column across its area when all remaining rows fit there, else
// two half-width columns, left then right. Rows are never split: a row that does not fit
// moves whole to the next column, except a row too tall for an empty column, which is
// placed alone at the column's top and cut off there, so every page takes at least one row.
//
// The layout is computed first and drawn afterwards exactly as computed; the measures come
// from the device through a TextMeasurer.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/GdiTypes.h"

namespace vora::visual {

struct PrintRow {
    std::string timeText;
    std::string eventText;
    std::string infoText;  // the acknowledgement note; empty for none
    bool bold = false;     // time and text in the bold font
};

enum class PrintFont { Small, Normal, Bold };

struct TextMeasurer {
    // One line of text in the font.
    std::function<SIZE(PrintFont, std::string_view)> extent;
    // The height of the text word-wrapped to `width` (never below 0) in the font.
    std::function<LONG(PrintFont, std::string_view, LONG width)> wrappedHeight;
};

struct PlacedRow {
    int64_t index;
    RECT time;  // the time text, right-aligned
    RECT text;  // the event text, word-wrapped
    RECT note;  // the note in the small font; empty height when the row has none
};

struct EventLogColumn {
    RECT frame;
    std::vector<PlacedRow> rows;
    bool clipped = false;  // its only row is cut off at the frame's bottom
};

struct EventLogPage {
    std::vector<EventLogColumn> columns;  // none: nothing is drawn
    bool complete = true;                 // the last row is on this page
    int64_t next = 0;                     // the first row of the next page, when not complete
};

// The page whose first row is `start`. A start outside 0..rows gives a complete page with
// nothing on it; a start at the end of the rows gives one framed, empty column.
EventLogPage LayOutEventLogPage(std::span<const PrintRow> rows, int64_t start, const RECT& area,
                                const TextMeasurer& measure);

// The first row of every page, starting at row 0; at least one page, also for no rows.
std::vector<int64_t> EventLogPageStarts(std::span<const PrintRow> rows, const RECT& area,
                                        const TextMeasurer& measure);

}  // namespace vora::visual
