#pragma once
// The pages of a printed event log: each row shows its time right-aligned in a first
// column and its text word-wrapped beside it, with an acknowledgement note in small type
// below. A page holds one column across its area when all remaining rows fit there, else
// two half-width columns, left then right. A row that does not fit moves whole to the next
// column; a row too tall for an empty column starts at the column's top and goes on at the
// top of the next one, as many columns and pages as it needs. A word wider than its column
// breaks between characters, so no text is lost at the column's edge.
//
// The layout is computed first and drawn afterwards exactly as computed; the measures come
// from the device through a TextMeasurer.
#include <compare>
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
    // The first maxLines lines of the text word-wrapped to `width` in the font, a word wider
    // than the width broken between characters; each line a view into the text.
    std::function<std::vector<std::string_view>(PrintFont, std::string_view, LONG width,
                                                size_t maxLines)>
        wrap;
    // The height of one wrapped line in the font.
    std::function<LONG(PrintFont)> lineHeight;
};

// A place in the log: a row, and where in it printing goes on. Offset 0 is the row's start
// (its time is printed there); 0 < offset < the text's size goes on in the text at that byte;
// the text's size + 1 + k goes on in the note at byte k.
struct LogPosition {
    int64_t row = 0;
    int64_t offset = 0;
    friend auto operator<=>(const LogPosition&, const LogPosition&) = default;
};

struct PlacedRow {
    int64_t index;
    RECT time;  // the time text, right-aligned
    RECT text;  // the event text, word-wrapped
    RECT note;  // the note in the small font; empty height when the row has none
    // A row that goes on from or into another column holds only some of its lines here:
    // `textLines` lines of the text from byte `textBegin`, then `noteLines` lines of the note
    // from byte `noteBegin`; its time only where the row starts.
    bool whole = true;
    bool showTime = true;
    size_t textBegin = 0;
    size_t textLines = 0;
    size_t noteBegin = 0;
    size_t noteLines = 0;
};

struct EventLogColumn {
    RECT frame;
    std::vector<PlacedRow> rows;
    bool clipped = false;  // its only line is taller than the frame and cut off there
};

struct EventLogPage {
    std::vector<EventLogColumn> columns;  // none: nothing is drawn
    bool complete = true;                 // the last row is on this page
    LogPosition next;                     // where the next page starts, when not complete
};

// The width of the widest time text from each row to the end of the rows, each in the font
// it is drawn in (a bold row's in the bold font, so its right-aligned time is never cut at
// the column's left edge); one more entry, 0, for the end. A page's time column is as wide
// as the entry of its first row; measured once for all the pages of a layout.
std::vector<LONG> WidestTimesFrom(std::span<const PrintRow> rows, const TextMeasurer& measure);

// Whether `at` is a place in rows where a page can start: a row's start, the end of the
// rows, or a place inside a row's text or note on a character.
bool IsLogPosition(std::span<const PrintRow> rows, const LogPosition& at);

// The page that starts at `start`, widestTimes being WidestTimesFrom(rows). A start that is
// no IsLogPosition gives a complete page with nothing on it; a start at the end of the rows
// gives one framed, empty column.
EventLogPage LayOutEventLogPage(std::span<const PrintRow> rows, std::span<const LONG> widestTimes,
                                const LogPosition& start, const RECT& area,
                                const TextMeasurer& measure);

// Where every page starts, the first at row 0; at least one page, also for no rows.
std::vector<LogPosition> EventLogPageStarts(std::span<const PrintRow> rows, const RECT& area,
                                            const TextMeasurer& measure);

}  // namespace vora::visual
