#include "visual/print/EventLogLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vora::visual {
namespace {

// A fixed-pitch device: normal characters 6 wide and 10 high ("X" gives half-widths of 3
// and half-heights of 5), bold ones 7 wide, small ones 4 wide and 6 high. Wrapping breaks
// anywhere, one character a line on a column of no width.
const TextMeasurer kMeasure{
    [](PrintFont font, std::string_view text) {
        const LONG n = static_cast<LONG>(text.size());
        switch (font) {
            case PrintFont::Small:
                return SIZE{4 * n, 6};
            case PrintFont::Bold:
                return SIZE{7 * n, 10};
            case PrintFont::Normal:
                break;
        }
        return SIZE{6 * n, 10};
    },
    [](PrintFont font, std::string_view text, LONG width) {
        const LONG pitch = font == PrintFont::Small ? 4 : font == PrintFont::Bold ? 7 : 6;
        const LONG lineHeight = font == PrintFont::Small ? 6 : 10;
        const LONG perLine = std::max<LONG>(width / pitch, 1);
        const LONG n = static_cast<LONG>(text.size());
        return lineHeight * std::max<LONG>((n + perLine - 1) / perLine, 1);
    }};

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
    const EventLogPage page = LayOutEventLogPage(rows, 0, kArea, kMeasure);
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
    const EventLogPage page = LayOutEventLogPage(rows, 0, kArea, kMeasure);
    EXPECT_TRUE(page.complete);
    ASSERT_EQ(page.columns.size(), 2u);
    EXPECT_EQ(page.columns[0].frame, (RECT{0, 0, 200, 100}));
    EXPECT_EQ(page.columns[1].frame, (RECT{200, 0, 400, 100}));
    EXPECT_EQ(Indices(page.columns[0]), (std::vector<int64_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(Indices(page.columns[1]), (std::vector<int64_t>{8}));
    EXPECT_EQ(page.columns[1].rows[0].text.left, 245);
}

TEST(EventLogLayout, BoldRowsAndNotes) {
    // The time column is measured in the normal font, also for bold rows; a bold text wraps
    // at the bold width; a note follows the text in the small font.
    std::vector<PrintRow> rows = {
        {"10:00:00", std::string(50, 'b'), "", true},
        {"10:01", "Alarm", std::string(100, 'n'), false},
        {"10:02", "Next", "", false},
    };
    const EventLogPage page = LayOutEventLogPage(rows, 0, kArea, kMeasure);
    ASSERT_EQ(page.columns.size(), 1u);
    const std::vector<PlacedRow>& placed = page.columns[0].rows;
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[0].time, (RECT{6, 5, 54, 25}));  // 8 characters of 6, as tall as the row
    // 334 wide holds 47 bold characters: two lines.
    EXPECT_EQ(placed[0].text, (RECT{63, 5, 397, 25}));
    EXPECT_EQ(placed[1].text, (RECT{63, 27, 397, 37}));
    // 334 wide holds 83 small characters: two lines of 6.
    EXPECT_EQ(placed[1].note, (RECT{63, 37, 397, 49}));
    EXPECT_EQ(placed[1].time.bottom, 49);
    EXPECT_EQ(placed[2].text.top, 51);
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
    const std::vector<int64_t> starts = EventLogPageStarts(rows, kArea, kMeasure);
    ASSERT_GT(starts.size(), 3u);

    std::vector<int64_t> seen;
    for (size_t p = 0; p < starts.size(); ++p) {
        const EventLogPage page = LayOutEventLogPage(rows, starts[p], kArea, kMeasure);
        EXPECT_EQ(page.complete, p + 1 == starts.size()) << "page " << p;
        if (!page.complete) {
            EXPECT_EQ(page.next, starts[p + 1]);
        }
        ASSERT_FALSE(page.columns.empty());
        EXPECT_EQ(page.columns[0].rows.front().index, starts[p]);
        for (const EventLogColumn& c : page.columns)
            for (const PlacedRow& r : c.rows) {
                seen.push_back(r.index);
                EXPECT_LE(r.note.bottom, c.frame.bottom);
            }
    }
    std::vector<int64_t> all(rows.size());
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<int64_t>(i);
    EXPECT_EQ(seen, all);
}

TEST(EventLogLayout, RowTallerThanAColumnStandsAloneClippedAndTheCountEnds) {
    std::vector<PrintRow> rows = Rows(3);
    rows[1].eventText = std::string(2000, 'x');  // 300 lines at half width
    const EventLogPage first = LayOutEventLogPage(rows, 0, kArea, kMeasure);
    ASSERT_EQ(first.columns.size(), 2u);
    EXPECT_EQ(Indices(first.columns[0]), (std::vector<int64_t>{0}));
    EXPECT_FALSE(first.columns[0].clipped);
    EXPECT_EQ(Indices(first.columns[1]), (std::vector<int64_t>{1}));
    EXPECT_TRUE(first.columns[1].clipped);
    EXPECT_EQ(first.columns[1].rows[0].text.top, 5);
    EXPECT_FALSE(first.complete);
    EXPECT_EQ(first.next, 2);
    EXPECT_EQ(EventLogPageStarts(rows, kArea, kMeasure), (std::vector<int64_t>{0, 2}));

    // A last row that the left column takes ends the page; the right column stays empty
    // instead of printing the rows again.
    const std::vector<PrintRow> alone(rows.begin() + 1, rows.begin() + 2);
    const EventLogPage last = LayOutEventLogPage(alone, 0, kArea, kMeasure);
    EXPECT_TRUE(last.complete);
    ASSERT_EQ(last.columns.size(), 2u);
    EXPECT_EQ(Indices(last.columns[0]), (std::vector<int64_t>{0}));
    EXPECT_TRUE(last.columns[1].rows.empty());

    // No area at all: every row is too tall, two rows a page, and the count still ends.
    EXPECT_EQ(EventLogPageStarts(Rows(5), RECT{}, kMeasure), (std::vector<int64_t>{0, 2, 4}));
}

TEST(EventLogLayout, StartOutsideTheRowsDrawsNothingAndTheEndGivesAnEmptyFrame) {
    const std::vector<PrintRow> rows = Rows(4);
    for (int64_t start : {int64_t{-1}, int64_t{5}, int64_t{INT32_MIN}}) {
        const EventLogPage page = LayOutEventLogPage(rows, start, kArea, kMeasure);
        EXPECT_TRUE(page.complete) << start;
        EXPECT_TRUE(page.columns.empty()) << start;
    }
    for (const std::vector<PrintRow>& r : {rows, std::vector<PrintRow>{}}) {
        const EventLogPage end =
            LayOutEventLogPage(r, static_cast<int64_t>(r.size()), kArea, kMeasure);
        EXPECT_TRUE(end.complete);
        ASSERT_EQ(end.columns.size(), 1u);
        EXPECT_EQ(end.columns[0].frame, kArea);
        EXPECT_TRUE(end.columns[0].rows.empty());
    }
    EXPECT_EQ(EventLogPageStarts({}, kArea, kMeasure), (std::vector<int64_t>{0}));
}

}  // namespace
}  // namespace vora::visual
