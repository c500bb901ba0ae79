#include "visual/print/EventLogLayout.h"

#include <algorithm>

namespace vora::visual {

namespace {

PrintFont RowFont(const PrintRow& row) {
    return row.bold ? PrintFont::Bold : PrintFont::Normal;
}

struct ColumnResult {
    EventLogColumn column;
    bool complete = false;
    int64_t next = 0;
};

// A column's time column is as wide as the widest time still to come, in the normal font.
LONG WidestTime(std::span<const PrintRow> rows, int64_t start, const TextMeasurer& measure) {
    LONG width = 0;
    for (size_t j = static_cast<size_t>(start); j < rows.size(); ++j)
        width = std::max(width, measure.extent(PrintFont::Normal, rows[j].timeText).cx);
    return width;
}

// Lays rows from `start` into the column `frame`, its time column `timeWidth` wide (the
// WidestTime from `start`). With `loneRowClipped`, a first row that does not fit is placed
// alone, cut off at the bottom.
ColumnResult LayOutColumn(std::span<const PrintRow> rows, int64_t start, LONG timeWidth,
                          const RECT& frame, const TextMeasurer& measure, bool loneRowClipped) {
    ColumnResult result;
    result.column.frame = frame;
    const int64_t count = static_cast<int64_t>(rows.size());

    const SIZE x = measure.extent(PrintFont::Normal, "X");
    const LONG hx = x.cx / 2, hy = x.cy / 2;
    const LONG x0 = frame.left + 2 * hx;
    const LONG xr = frame.right - hx;
    const LONG textLeft = x0 + 3 * hx + timeWidth;
    const LONG textWidth = std::max<LONG>(xr - textLeft, 0);
    LONG y = frame.top + hy;

    for (int64_t j = start; j < count; ++j) {
        const PrintRow& row = rows[j];
        PlacedRow placed{j, {}, {}, {}};
        placed.text = {textLeft, y, xr,
                       y + measure.wrappedHeight(RowFont(row), row.eventText, textWidth)};
        placed.note = {textLeft, placed.text.bottom, xr, placed.text.bottom};
        if (!row.infoText.empty())
            placed.note.bottom += measure.wrappedHeight(PrintFont::Small, row.infoText, textWidth);
        placed.time = {x0, y, x0 + timeWidth, placed.note.bottom};

        if (placed.note.bottom > frame.bottom) {
            if (!(loneRowClipped && j == start)) {
                result.next = j;
                return result;
            }
            result.column.rows.push_back(placed);
            result.column.clipped = true;
            result.complete = j + 1 == count;
            result.next = j + 1;
            return result;
        }
        result.column.rows.push_back(placed);
        y = placed.note.bottom + hy / 2;
    }
    result.complete = true;
    result.next = count;
    return result;
}

}  // namespace

EventLogPage LayOutEventLogPage(std::span<const PrintRow> rows, int64_t start, const RECT& area,
                                const TextMeasurer& measure) {
    EventLogPage page;
    if (start < 0 || start > static_cast<int64_t>(rows.size()))
        return page;

    const LONG timeWidth = WidestTime(rows, start, measure);
    ColumnResult whole = LayOutColumn(rows, start, timeWidth, area, measure, false);
    if (whole.complete) {
        page.columns.push_back(std::move(whole.column));
        return page;
    }

    const LONG mid = area.left + RectWidth(area) / 2;
    ColumnResult left = LayOutColumn(rows, start, timeWidth,
                                     {area.left, area.top, mid, area.bottom}, measure, true);
    ColumnResult right;
    right.column.frame = {mid, area.top, area.right, area.bottom};
    // A left column that takes the last row ends the page: the right one stays empty.
    if (!left.complete)
        right = LayOutColumn(rows, left.next, WidestTime(rows, left.next, measure),
                             right.column.frame, measure, true);
    page.complete = left.complete || right.complete;
    page.next = page.complete ? 0 : right.next;
    page.columns.push_back(std::move(left.column));
    page.columns.push_back(std::move(right.column));
    return page;
}

std::vector<int64_t> EventLogPageStarts(std::span<const PrintRow> rows, const RECT& area,
                                        const TextMeasurer& measure) {
    std::vector<int64_t> starts{0};
    for (;;) {
        const EventLogPage page = LayOutEventLogPage(rows, starts.back(), area, measure);
        // Every page that is not the last takes at least one row.
        if (page.complete || page.next <= starts.back())
            break;
        starts.push_back(page.next);
    }
    return starts;
}

}  // namespace vora::visual
