#include "visual/print/EventLogLayout.h"

#include <gtest/gtest.h>

#include "platform/gdi/TextLayout.h"

#include <string>
#include <vector>

namespace vora::visual {
namespace {

// A fixed-pitch device: normal characters 6 wide and 10 high ("X" gives half-widths of 3
// and half-heights of 5), bold ones 7 wide, small ones 4 wide and 6 high. A word wider than
// its column breaks between characters, one character a line on a column of no width.
LONG Pitch(PrintFont font) {
    return font == PrintFont::Small ? 4 : font == PrintFont::Bold ? 7 : 6;
}

const TextMeasurer kMeasure{
    [](PrintFont font, std::string_view text) {
        return SIZE{Pitch(font) * static_cast<LONG>(text.size()),
                    font == PrintFont::Small ? 6 : 10};
    },
    [](PrintFont font, std::string_view text, LONG width, size_t maxLines) {
        return vora::gdi::WrapText(
            text, width, DT_WORDBREAK | DT_EDITCONTROL,
            [font](std::string_view s) { return Pitch(font) * static_cast<LONG>(s.size()); },
            maxLines);
    },
    [](PrintFont font) { return font == PrintFont::Small ? 6 : 10; }};

EventLogPage Page(std::span<const PrintRow> rows, LogPosition start, const RECT& area) {
    return LayOutEventLogPage(rows, WidestTimesFrom(rows, kMeasure), start, area, kMeasure);
}

// 400 by 100: rows of one line take 12 (10 and a gap of 2) from y = 5, so eight fit.
constexpr RECT kArea{0, 0, 400, 100};

std::vector<PrintRow> Rows(int n) {
    std::vector<PrintRow> rows;
    for (int i = 0; i < n; ++i)
        rows.push_back({"10:0" + std::to_string(i % 10), "Event " + std::to_string(i), "", false});
    return rows;
}

std::vector<int64_t> Indices(const EventLogColumn& column) {
    std::vector<int64_t> out;
    for (const PlacedRow& r : column.rows)
        out.push_back(r.index);
    return out;
}

TEST(EventLogLayout, RowsThatAllFitTakeOneColumnAcrossTheArea) {
    const std::vector<PrintRow> rows = Rows(8);
    const EventLogPage page = Page(rows, {}, kArea);
    EXPECT_TRUE(page.complete);
    ASSERT_EQ(page.columns.size(), 1u);
    EXPECT_EQ(page.columns[0].frame, kArea);
    ASSERT_EQ(page.columns[0].rows.size(), 8u);
    // x0 = 2 hx, the time column 30 wide, the text 3 hx further, ending hx from the right.
    const PlacedRow& first = page.columns[0].rows[0];
    EXPECT_EQ(first.time, (RECT{6, 5, 36, 15}));
    EXPECT_EQ(first.text, (RECT{45, 5, 397, 15}));
    EXPECT_EQ(first.note, (RECT{45, 15, 397, 15}));
    EXPECT_EQ(page.columns[0].rows[1].text.top, 17);  // hy / 2 below the row above
    EXPECT_EQ(page.columns[0].rows[7].text.bottom, 99);
}

TEST(EventLogLayout, OneRowMoreThanFitsGivesTwoHalfWidthColumns) {
    const std::vector<PrintRow> rows = Rows(9);
    const EventLogPage page = Page(rows, {}, kArea);
    EXPECT_TRUE(page.complete);
    ASSERT_EQ(page.columns.size(), 2u);
    EXPECT_EQ(page.columns[0].frame, (RECT{0, 0, 200, 100}));
    EXPECT_EQ(page.columns[1].frame, (RECT{200, 0, 400, 100}));
    EXPECT_EQ(Indices(page.columns[0]), (std::vector<int64_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(Indices(page.columns[1]), (std::vector<int64_t>{8}));
    EXPECT_EQ(page.columns[1].rows[0].text.left, 245);
}

TEST(EventLogLayout, BoldRowsAndNotes) {
    // A bold row's time is measured in the bold font, as it is drawn; a bold text wraps at the
    // bold width; a note follows the text in the small font.
    std::vector<PrintRow> rows = {
        {"10:00:00", std::string(50, 'b'), "", true},
        {"10:01", "Alarm", std::string(100, 'n'), false},
        {"10:02", "Next", "", false},
    };
    const EventLogPage page = Page(rows, {}, kArea);
    ASSERT_EQ(page.columns.size(), 1u);
    const std::vector<PlacedRow>& placed = page.columns[0].rows;
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[0].time, (RECT{6, 5, 62, 25}));  // 8 bold characters of 7, as tall as the row
    // 326 wide holds 46 bold characters: two lines.
    EXPECT_EQ(placed[0].text, (RECT{71, 5, 397, 25}));
    EXPECT_EQ(placed[1].text, (RECT{71, 27, 397, 37}));
    // 326 wide holds 81 small characters: two lines of 6.
    EXPECT_EQ(placed[1].note, (RECT{71, 37, 397, 49}));
    EXPECT_EQ(placed[1].time.bottom, 49);
    EXPECT_EQ(placed[2].text.top, 51);
}

// The time column from each row on holds every time from there to the end in the font it is
// drawn in: a bold time range wider in bold than any normal time widens it, a normal time
// wider than the bold one keeps its own width, and rows after the bold one are unaffected.
TEST(EventLogLayout, TimeColumnHoldsEachTimeInItsOwnFont) {
    struct Case {
        const char* name;
        std::vector<PrintRow> rows;
        std::vector<LONG> widest;
    };
    const std::vector<Case> cases = {
        {"bold range wider than every normal time",
         {{"09:40", "A", "", false}, {"09:45 - 09:49", "B", "", true}, {"09:50", "C", "", false}},
         {91, 91, 30, 0}},  // 13 bold characters of 7; normally only 78
        {"normal time wider than the bold one",
         {{"09:45", "B", "", true}, {"09:50:00:00", "C", "", false}},
         {66, 66, 0}},
        {"no bold rows: the normal widths",
         {{"9:4", "A", "", false}, {"09:45", "B", "", false}},
         {30, 30, 0}},
        {"no rows", {}, {0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WidestTimesFrom(c.rows, kMeasure), c.widest) << c.name;
        if (c.rows.empty())
            continue;
        const EventLogPage page = Page(c.rows, {}, kArea);
        ASSERT_EQ(page.columns.size(), 1u) << c.name;
        for (const PlacedRow& r : page.columns[0].rows)
            EXPECT_EQ(RectWidth(r.time), c.widest[0]) << c.name;
    }
}

// Walking the pages from the measured starts places every row exactly once, in order, and
// each page starts where the count said it would.
TEST(EventLogLayout, PagesTakeEveryRowOnceAndStartWhereCounted) {
    std::vector<PrintRow> rows = Rows(60);
    for (size_t i = 0; i < rows.size(); i += 7)
        rows[i].eventText = std::string(40 + i, 'w');
    for (size_t i = 3; i < rows.size(); i += 5)
        rows[i].infoText = "Acknowledged";
    rows[11].bold = true;
    const std::vector<LogPosition> starts = EventLogPageStarts(rows, kArea, kMeasure);
    ASSERT_GT(starts.size(), 3u);

    std::vector<int64_t> seen;
    for (size_t p = 0; p < starts.size(); ++p) {
        const EventLogPage page = Page(rows, starts[p], kArea);
        EXPECT_EQ(page.complete, p + 1 == starts.size()) << "page " << p;
        if (!page.complete) {
            EXPECT_EQ(page.next, starts[p + 1]);
        }
        ASSERT_FALSE(page.columns.empty());
        EXPECT_EQ(page.columns[0].rows.front().index, starts[p].row);
        for (const EventLogColumn& c : page.columns)
            for (const PlacedRow& r : c.rows) {
                seen.push_back(r.index);
                EXPECT_TRUE(r.whole);
                EXPECT_LE(r.note.bottom, c.frame.bottom);
            }
    }
    std::vector<int64_t> all(rows.size());
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<int64_t>(i);
    EXPECT_EQ(seen, all);
}

// What the pages from `starts` print of each row's text and note, piece after piece.
struct Printed {
    std::vector<std::string> texts, notes;
    std::vector<int> times;  // how often each row's time is printed
};

Printed PrintedPieces(std::span<const PrintRow> rows, const std::vector<LogPosition>& starts,
                      const RECT& area) {
    Printed out{std::vector<std::string>(rows.size()), std::vector<std::string>(rows.size()),
                std::vector<int>(rows.size(), 0)};
    const auto lines = [](PrintFont font, std::string_view text, const RECT& rc, size_t n) {
        std::string joined;
        for (std::string_view line : kMeasure.wrap(font, text, RectWidth(rc), n))
            joined += line;
        return joined;
    };
    for (const LogPosition& start : starts) {
        for (const EventLogColumn& c : Page(rows, start, area).columns) {
            for (const PlacedRow& r : c.rows) {
                const PrintRow& row = rows[static_cast<size_t>(r.index)];
                out.times[static_cast<size_t>(r.index)] += r.showTime ? 1 : 0;
                if (r.whole) {
                    out.texts[static_cast<size_t>(r.index)] += row.eventText;
                    out.notes[static_cast<size_t>(r.index)] += row.infoText;
                    continue;
                }
                const PrintFont font = row.bold ? PrintFont::Bold : PrintFont::Normal;
                out.texts[static_cast<size_t>(r.index)] += lines(
                    font, std::string_view(row.eventText).substr(r.textBegin), r.text, r.textLines);
                out.notes[static_cast<size_t>(r.index)] +=
                    lines(PrintFont::Small, std::string_view(row.infoText).substr(r.noteBegin),
                          r.note, r.noteLines);
            }
        }
    }
    return out;
}

TEST(EventLogLayout, ARowTallerThanAColumnGoesOnInTheNextColumnsAndPages) {
    std::vector<PrintRow> rows = Rows(4);
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += static_cast<char>('a' + i % 26);
    rows[1].eventText = text;                  // 80 lines at half width, 9 a column
    rows[1].infoText = std::string(300, 'n');  // 8 lines of the small font
    rows[2].eventText = "short " + text.substr(0, 90);
    const std::vector<LogPosition> starts = EventLogPageStarts(rows, kArea, kMeasure);
    ASSERT_GE(starts.size(), 3u);

    const EventLogPage first = Page(rows, starts[0], kArea);
    ASSERT_EQ(first.columns.size(), 2u);
    EXPECT_EQ(Indices(first.columns[0]), (std::vector<int64_t>{0}));
    EXPECT_EQ(Indices(first.columns[1]), (std::vector<int64_t>{1}));
    EXPECT_FALSE(first.columns[1].clipped);
    const PlacedRow& piece = first.columns[1].rows[0];
    EXPECT_FALSE(piece.whole);
    EXPECT_TRUE(piece.showTime);
    EXPECT_EQ(piece.text.top, 5);
    EXPECT_EQ(piece.textLines, 9u);  // (100 - 5) / 10
    EXPECT_LE(piece.text.bottom, first.columns[1].frame.bottom);
    EXPECT_EQ(first.next.row, 1);
    EXPECT_GT(first.next.offset, 0);

    // Every letter once, in order; the time once, where the row starts.
    const Printed printed = PrintedPieces(rows, starts, kArea);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(printed.texts[i], rows[i].eventText) << "row " << i;
        EXPECT_EQ(printed.notes[i], rows[i].infoText) << "row " << i;
        EXPECT_EQ(printed.times[i], 1) << "row " << i;
    }
    // The row after it follows its last lines, in the same column.
    const EventLogPage last = Page(rows, starts.back(), kArea);
    bool followed = false;
    for (const EventLogColumn& c : last.columns)
        followed |= Indices(c) == std::vector<int64_t>{1, 2, 3};
    EXPECT_TRUE(followed);
}

TEST(EventLogLayout, WithoutRoomEveryColumnTakesALineAndTheCountEnds) {
    // No area at all: "Event n" breaks into one character a line (the blank goes at a
    // break), one line a column.
    const std::vector<PrintRow> rows = Rows(5);
    const std::vector<LogPosition> starts = EventLogPageStarts(rows, RECT{}, kMeasure);
    EXPECT_EQ(starts.size(), 15u);  // 30 lines, two a page
    const EventLogPage page = Page(rows, starts[1], RECT{});
    ASSERT_EQ(page.columns.size(), 2u);
    EXPECT_TRUE(page.columns[0].clipped);
    EXPECT_EQ(page.columns[0].rows.at(0).textLines, 1u);
    const Printed printed = PrintedPieces(rows, starts, RECT{});
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(printed.texts[i], "Event" + std::to_string(i)) << "row " << i;

    // A last row that the left column takes ends the page: the right column stays empty
    // instead of printing the rows again.
    std::vector<PrintRow> alone = Rows(1);
    alone[0].eventText = std::string(200, 'x');  // 4 lines at half width
    const std::vector<PrintRow> many = Rows(8);
    alone.insert(alone.begin(), many.begin(), many.end());
    const EventLogPage end = Page(alone, {}, kArea);
    EXPECT_TRUE(end.complete);
    ASSERT_EQ(end.columns.size(), 2u);
    EXPECT_EQ(Indices(end.columns[1]), (std::vector<int64_t>{8}));
}

TEST(EventLogLayout, StartOutsideTheRowsDrawsNothingAndTheEndGivesAnEmptyFrame) {
    std::vector<PrintRow> rows = Rows(4);
    rows[1].eventText = "caf\u00e9 au lait";
    rows[1].infoText = "Confirmed";
    const LogPosition outside[] = {
        {-1, 0},  {5, 0}, {INT32_MIN, 0},
        {0, -1},  {4, 1}, {1, 4},  // inside the two bytes of the accented letter
        {1, 23},                   // past the note: a text of 13 bytes, one between, a note of 9
        {1, 100},
    };
    for (const LogPosition& start : outside) {
        SCOPED_TRACE(::testing::Message() << start.row << "," << start.offset);
        EXPECT_FALSE(IsLogPosition(rows, start));
        const EventLogPage page = Page(rows, start, kArea);
        EXPECT_TRUE(page.complete);
        EXPECT_TRUE(page.columns.empty());
    }
    for (const LogPosition& inside : {LogPosition{1, 3}, LogPosition{1, 13}, LogPosition{1, 14},
                                      LogPosition{1, 22}, LogPosition{4, 0}})
        EXPECT_TRUE(IsLogPosition(rows, inside)) << inside.row << "," << inside.offset;
    for (const std::vector<PrintRow>& r : {rows, std::vector<PrintRow>{}}) {
        const EventLogPage end = Page(r, {static_cast<int64_t>(r.size()), 0}, kArea);
        EXPECT_TRUE(end.complete);
        ASSERT_EQ(end.columns.size(), 1u);
        EXPECT_EQ(end.columns[0].frame, kArea);
        EXPECT_TRUE(end.columns[0].rows.empty());
    }
    EXPECT_EQ(EventLogPageStarts({}, kArea, kMeasure), (std::vector<LogPosition>{{}}));
}

}  // namespace
}  // namespace vora::visual
