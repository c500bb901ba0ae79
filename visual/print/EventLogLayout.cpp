#include "visual/print/EventLogLayout.h"

#include <algorithm>
#include <array>

namespace vora::visual {

namespace {

PrintFont RowFont(const PrintRow& row) {
    return row.bold ? PrintFont::Bold : PrintFont::Normal;
}

bool OnCharacter(const std::string& s, size_t at) {
    return at >= s.size() || (static_cast<unsigned char>(s[at]) & 0xC0) != 0x80;
}

struct ColumnResult {
    EventLogColumn column;
    bool complete = false;
    LogPosition next;
};

// What is left of a row from a place in it: its text from textBegin, unless the text is
// done, then its note from noteBegin, when it has one.
struct RowPart {
    bool hasText = true;
    size_t textBegin = 0;
    bool hasNote = false;
    size_t noteBegin = 0;
};

RowPart PartFrom(const PrintRow& row, int64_t offset) {
    RowPart part;
    const size_t textSize = row.eventText.size();
    part.hasNote = !row.infoText.empty();
    if (static_cast<uint64_t>(offset) <= textSize) {
        part.textBegin = static_cast<size_t>(offset);
    } else {
        part.hasText = false;
        part.noteBegin = static_cast<size_t>(offset) - textSize - 1;
    }
    return part;
}

// How many lines of lineHeight fit in height.
size_t LinesIn(LONG height, LONG lineHeight) {
    return height <= 0 ? 0 : static_cast<size_t>(height / lineHeight);
}

// Lays rows from `start` into the column `frame`, its time column `timeWidth` wide (the
// widest time from the start's row). With `split`, a first row that does not fit the empty
// column takes the lines the column holds and the column ends there.
ColumnResult LayOutColumn(std::span<const PrintRow> rows, const LogPosition& start, LONG timeWidth,
                          const RECT& frame, const TextMeasurer& measure, bool split) {
    ColumnResult result;
    result.column.frame = frame;
    const int64_t count = static_cast<int64_t>(rows.size());

    const SIZE x = measure.extent(PrintFont::Normal, "X");
    const LONG hx = x.cx / 2, hy = x.cy / 2;
    const LONG x0 = frame.left + 2 * hx;
    const LONG xr = frame.right - hx;
    const LONG textLeft = x0 + 3 * hx + timeWidth;
    const LONG textWidth = std::max<LONG>(xr - textLeft, 0);
    std::array<LONG, 3> lineHeights{};
    for (PrintFont f : {PrintFont::Small, PrintFont::Normal, PrintFont::Bold})
        lineHeights[static_cast<size_t>(f)] = std::max<LONG>(measure.lineHeight(f), 1);
    const LONG noteLine = lineHeights[static_cast<size_t>(PrintFont::Small)];
    LONG y = frame.top + hy;

    for (int64_t j = start.row; j < count; ++j) {
        const PrintRow& row = rows[static_cast<size_t>(j)];
        const int64_t offset = j == start.row ? start.offset : 0;
        const RowPart part = PartFrom(row, offset);
        const PrintFont font = RowFont(row);
        const LONG textLine = lineHeights[static_cast<size_t>(font)];
        const LONG room = frame.bottom - y;

        // The lines that fit and two more: the first tells a row that does not fit, and the
        // second where a row goes on that the column must take one line of all the same.
        std::vector<std::string_view> textLines, noteLines;
        if (part.hasText)
            textLines = measure.wrap(font, std::string_view(row.eventText).substr(part.textBegin),
                                     textWidth, LinesIn(room, textLine) + 2);
        const LONG textHeight = static_cast<LONG>(textLines.size()) * textLine;
        if (part.hasNote)
            noteLines = measure.wrap(PrintFont::Small,
                                     std::string_view(row.infoText).substr(part.noteBegin),
                                     textWidth, LinesIn(room - textHeight, noteLine) + 2);
        size_t textCount = textLines.size(), noteCount = noteLines.size();
        const bool fits = textHeight + static_cast<LONG>(noteCount) * noteLine <= room;

        LogPosition next{j + 1, 0};
        if (!fits) {
            if (!split || j != start.row) {
                result.next = {j, offset};
                return result;
            }
            // Too tall for the empty column: the lines it holds, at least one, and the rest
            // from the top of the next column.
            textCount = std::min(textCount, LinesIn(room, textLine));
            noteCount = textCount < textLines.size()
                            ? 0
                            : std::min(noteCount, LinesIn(room - textHeight, noteLine));
            if (textCount + noteCount == 0) {
                if (textLines.empty())
                    noteCount = 1;
                else
                    textCount = 1;
                result.column.clipped = true;
            }
            if (textCount < textLines.size())
                next.offset = textLines[textCount].data() - row.eventText.data();
            else if (noteCount < noteLines.size())
                next.offset = static_cast<int64_t>(row.eventText.size()) + 1 +
                              (noteLines[noteCount].data() - row.infoText.data());
            if (next.offset != 0)
                next.row = j;
        }

        PlacedRow placed{j, {}, {}, {}};
        placed.whole = fits && offset == 0;
        placed.showTime = offset == 0;
        placed.textBegin = part.textBegin;
        placed.textLines = textCount;
        placed.noteBegin = part.noteBegin;
        placed.noteLines = noteCount;
        placed.text = {textLeft, y, xr, y + static_cast<LONG>(textCount) * textLine};
        placed.note = {textLeft, placed.text.bottom, xr,
                       placed.text.bottom + static_cast<LONG>(noteCount) * noteLine};
        placed.time = {x0, y, x0 + timeWidth, placed.note.bottom};
        result.column.rows.push_back(placed);
        if (!fits) {
            result.complete = next.row == count;
            result.next = result.complete ? LogPosition{} : next;
            return result;
        }
        y = placed.note.bottom + hy / 2;
    }
    result.complete = true;
    return result;
}

}  // namespace

std::vector<LONG> WidestTimesFrom(std::span<const PrintRow> rows, const TextMeasurer& measure) {
    std::vector<LONG> widest(rows.size() + 1, 0);
    for (size_t j = rows.size(); j-- > 0;)
        widest[j] = std::max(widest[j + 1], measure.extent(RowFont(rows[j]), rows[j].timeText).cx);
    return widest;
}

bool IsLogPosition(std::span<const PrintRow> rows, const LogPosition& at) {
    const int64_t count = static_cast<int64_t>(rows.size());
    if (at.row < 0 || at.row > count || at.offset < 0)
        return false;
    if (at.offset == 0)
        return true;
    if (at.row == count)
        return false;
    const PrintRow& row = rows[static_cast<size_t>(at.row)];
    const uint64_t offset = static_cast<uint64_t>(at.offset);
    const size_t textSize = row.eventText.size();
    if (offset <= textSize)
        return OnCharacter(row.eventText, offset);
    const uint64_t inNote = offset - textSize - 1;
    return inNote < row.infoText.size() && OnCharacter(row.infoText, inNote);
}

EventLogPage LayOutEventLogPage(std::span<const PrintRow> rows, std::span<const LONG> widestTimes,
                                const LogPosition& start, const RECT& area,
                                const TextMeasurer& measure) {
    EventLogPage page;
    if (!IsLogPosition(rows, start) || widestTimes.size() != rows.size() + 1)
        return page;

    const auto widestFrom = [&](const LogPosition& at) {
        return widestTimes[static_cast<size_t>(at.row)];
    };
    ColumnResult whole = LayOutColumn(rows, start, widestFrom(start), area, measure, false);
    if (whole.complete) {
        page.columns.push_back(std::move(whole.column));
        return page;
    }

    const LONG mid = area.left + RectWidth(area) / 2;
    ColumnResult left = LayOutColumn(rows, start, widestFrom(start),
                                     {area.left, area.top, mid, area.bottom}, measure, true);
    ColumnResult right;
    right.column.frame = {mid, area.top, area.right, area.bottom};
    // A left column that takes the last row ends the page: the right one stays empty.
    if (!left.complete)
        right =
            LayOutColumn(rows, left.next, widestFrom(left.next), right.column.frame, measure, true);
    page.complete = left.complete || right.complete;
    if (!page.complete)
        page.next = right.next;
    page.columns.push_back(std::move(left.column));
    page.columns.push_back(std::move(right.column));
    return page;
}

std::vector<LogPosition> EventLogPageStarts(std::span<const PrintRow> rows, const RECT& area,
                                            const TextMeasurer& measure) {
    const std::vector<LONG> widest = WidestTimesFrom(rows, measure);
    std::vector<LogPosition> starts{LogPosition{}};
    for (;;) {
        const EventLogPage page = LayOutEventLogPage(rows, widest, starts.back(), area, measure);
        // Every page that is not the last takes at least one line.
        if (page.complete || page.next <= starts.back())
            break;
        starts.push_back(page.next);
    }
    return starts;
}

}  // namespace vora::visual
