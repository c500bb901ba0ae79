/*
 * Tests that grid settings and a view turn into pixel lines, label points, stripe fills and font
 * sizes. Most cases use one heart-rate grid: 210 values over a 210-row rectangle, so one value is
 * one row. The cases cover which vertical lines each time scale draws, where minor lines and half
 * steps fall inside the stripes, which flags suppress lines or labels, how degenerate settings
 * draw nothing, and how tiny spacings stay bounded. Columns come from milliseconds divided by the
 * time scale.
 */
#include "visual/geometry/GridGeometry.h"

#include <gtest/gtest.h>

#include <vector>

#include "visual/geometry/tests/ClockFixture.h"

namespace vora::visual {
namespace {

using testing::ClockMs;

// The start is 20 s past a whole minute, so the clock minute 10:00:00 lies 20000 ms before it. At
// 2000 ms per pixel that puts the first major line at column -10, and 10:01:00 at column 20.
constexpr int64_t kStart = ClockMs(2024, 3, 5, 10, 0, 20);  // 10:00:20 local

// The heart-rate grid of the 30-240 bpm scale, one pixel per bpm.
GridSettings HeartRate30To240() {
    // Rows come from the 240 - 30 = 210 values over the 210-pixel-high view: value 30 is row 210
    // and value 240 is row 0. Labels run every 30 values from 60 to 210. The last two numbers of
    // each stripe are the value bounds the stripe covers.
    GridSettings g;
    g.xSpacing = 60000;
    g.maxValue = 240;
    g.minValue = 30;
    g.labelMaxValue = 210;
    g.labelMinValue = 60;
    g.labelYOffset = 0;
    g.labelYSpacing = 30;
    g.captionYPosition = 30;
    g.yOffset = 0;
    g.ySpacing = 30;
    g.yHalfSpacing = 10;
    g.labelXSpacing = 600000;
    g.stripes = {{0, 30, 80}, {0, 80, 110}, {0, 110, 150}, {0, 150, 180}, {0, 180, 240}};
    return g;
}

// A 300 by 210 rectangle, its second field 0, the time scale in milliseconds per pixel, and the
// recording start on the clock.
GridView View(LONG timeScale) {
    return GridView{RECT{0, 0, 300, 210}, 0, timeScale, kStart};
}

// Keeps only each line's first x, so vertical lines compare by column alone.
std::vector<LONG> Xs(const std::vector<GridLine>& lines) {
    std::vector<LONG> xs;
    for (const GridLine& l : lines)
        xs.push_back(l.x1);
    return xs;
}

// Keeps only each line's first y, so horizontal lines compare by row alone.
std::vector<LONG> Ys(const std::vector<GridLine>& lines) {
    std::vector<LONG> ys;
    for (const GridLine& l : lines)
        ys.push_back(l.y1);
    return ys;
}

TEST(GridGeometry, VerticalLinesOnWholeClockMinutesByTimeScale) {
    // The recording starts at 10:00:20: the first whole minute lies 40000 ms into it.
    struct Case {
        LONG timeScale;
        size_t majors;
        std::vector<LONG> firstMajors;
        size_t minors;
        std::vector<LONG> firstMinors;
    };
    // The column is the clock offset divided by the scale and truncated toward zero. At 6000 ms
    // per pixel, -20000 gives -3, 40000 gives 6 and 100000 gives 16. Twelve majors at 2000 run
    // from -10 to 320, one past the 300-pixel right edge. Minors sit 15 px after each major at
    // 2000 and vanish once a minute is only 10 px wide.
    const Case cases[] = {
        {2000, 12, {-10, 20, 50}, 11, {5, 35, 65}},  // 30 px apart: both
        {6000, 32, {-3, 6, 16}, 0, {}},              // 10 px: majors only
        {15000, 0, {}, 0, {}},                       // 4 px: none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeScale);
        const GridLines lines = GridLinesOf(HeartRate30To240(), View(c.timeScale), false);
        const auto majors = Xs(lines.majorVertical);
        ASSERT_EQ(majors.size(), c.majors);
        EXPECT_EQ(std::vector<LONG>(majors.begin(), majors.begin() + c.firstMajors.size()),
                  c.firstMajors);
        for (const auto& stripe : lines.stripes) {
            const auto minors = Xs(stripe.minorVertical);
            ASSERT_EQ(minors.size(), c.minors);
            EXPECT_EQ(std::vector<LONG>(minors.begin(), minors.begin() + c.firstMinors.size()),
                      c.firstMinors);
        }
        if (!lines.majorVertical.empty()) {
            // The first major line spans the whole height, rows 0 to 210, at the 10:00:00 column.
            EXPECT_EQ(lines.majorVertical[0],
                      (GridLine{-10 * 2000 / c.timeScale, 0, -10 * 2000 / c.timeScale, 210}));
        }
    }
}

TEST(GridGeometry, MinorLinesStayInsideTheirStripe) {
    const GridLines lines = GridLinesOf(HeartRate30To240(), View(2000), false);
    // Stripe 0 covers values 30 to 80, so its minor lines run from row 210 - 50 = 160 down to 210.
    ASSERT_EQ(lines.stripes.size(), 5u);
    // Pink 30..80: from the row of 80 over 50 rows on screen.
    EXPECT_EQ(lines.stripes[0].minorVertical[0], (GridLine{5, 160, 5, 210}));
    // On paper, stripe 4 (180 to 240) runs from row 0 (value 240) to row 60 (value 180).
    const GridLines printed = GridLinesOf(HeartRate30To240(), View(2000), true);
    EXPECT_EQ(printed.stripes[4].minorVertical[0], (GridLine{5, 0, 5, 60}));
}

TEST(GridGeometry, HorizontalLinesHalfStepsAndEdges) {
    const GridLines lines = GridLinesOf(HeartRate30To240(), View(15000), false);
    // Majors every 30 values give rows 210, 180, ..., 0, each spanning columns 0 to 300.
    // Horizontal lines are still drawn at 15000 ms per pixel, where no vertical line is.
    EXPECT_EQ(Ys(lines.majorHorizontal), (std::vector<LONG>{210, 180, 150, 120, 90, 60, 30, 0}));
    EXPECT_EQ(lines.majorHorizontal[0], (GridLine{0, 210, 300, 210}));
    // Half steps every 10 values: in stripe 0 they are values 40 to 70, in stripe 4 values 180 to
    // 230. The band's outer rows, 210 and 0, come back as the two edges.
    EXPECT_EQ(Ys(lines.stripes[0].halfStep), (std::vector<LONG>{200, 190, 180, 170}));
    EXPECT_EQ(Ys(lines.stripes[4].halfStep), (std::vector<LONG>{60, 50, 40, 30, 20, 10}));
    EXPECT_EQ(Ys(lines.edges), (std::vector<LONG>{210, 0}));
}

TEST(GridGeometry, DensityAndFlagsDecideWhatIsDrawn) {
    GridSettings g = HeartRate30To240();
    // With no half spacing set, the half step is derived from ySpacing. A ySpacing of 15 yields no
    // half steps; a ySpacing of 40 yields rows 190 and 170 in stripe 0.
    g.yHalfSpacing = 0;  // half steps of YSpacing / 2 when YSpacing spans more than 15 px
    g.ySpacing = 15;
    auto lines = GridLinesOf(g, View(2000), false);
    EXPECT_TRUE(lines.stripes[0].halfStep.empty());
    g.ySpacing = 40;
    lines = GridLinesOf(g, View(2000), false);
    EXPECT_EQ(Ys(lines.stripes[0].halfStep), (std::vector<LONG>{190, 170}));

    g = HeartRate30To240();
    // With gridlines off, all majors, minors and half steps go, but the two band edges stay.
    g.showGridlines = false;
    lines = GridLinesOf(g, View(2000), false);
    EXPECT_TRUE(lines.majorVertical.empty());
    EXPECT_TRUE(lines.majorHorizontal.empty());
    EXPECT_TRUE(lines.stripes[0].minorVertical.empty());
    EXPECT_TRUE(lines.stripes[0].halfStep.empty());
    EXPECT_EQ(lines.edges.size(), 2u);  // the band's edges always
}

TEST(GridGeometry, StripeFillOnScreenAndOnPaper) {
    const GridSettings g = HeartRate30To240();
    // On screen the fill reaches one row past the band's bottom row (211); on paper it stops at
    // 210.
    EXPECT_EQ(StripeRect(g, View(2000).bounds, g.stripes[0], false), (RECT{0, 160, 300, 211}));
    EXPECT_EQ(StripeRect(g, View(2000).bounds, g.stripes[0], true), (RECT{0, 160, 300, 210}));
}

TEST(GridGeometry, LabelColumnsValuesAndCaptionByTimeScale) {
    struct Case {
        LONG timeScale;
        std::vector<LONG> columns;
    };
    // Label columns fall on whole ten-minute clock marks. 10:10 is 580000 ms after the start: 290
    // at 2000, 96 at 6000 (580000 / 6000 truncated) and 38 at 15000. Columns past the 300-pixel
    // edge, such as 590 and 318, are still listed.
    const Case cases[] = {
        {2000, {-10, 290, 590}},
        {6000, {-3, 96, 196, 296, 396}},
        {15000, {-1, 38, 78, 118, 158, 198, 238, 278, 318}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeScale);
        const auto labels = GridLabelsOf(HeartRate30To240(), View(c.timeScale), true);
        ASSERT_EQ(labels.size(), c.columns.size() * 7);
        for (size_t col = 0; col < c.columns.size(); ++col) {
            const LONG x = c.columns[col];
            // Each column holds six value labels, 60 to 210 at rows 180 to 30, and then the
            // caption. The caption is placed at captionYPosition 30, which is row 210, and carries
            // value 0.
            const std::vector<GridLabelPoint> expected = {
                {x, 180, 60, false}, {x, 150, 90, false}, {x, 120, 120, false}, {x, 90, 150, false},
                {x, 60, 180, false}, {x, 30, 210, false}, {x, 210, 0, true}};
            EXPECT_EQ(
                std::vector<GridLabelPoint>(labels.begin() + col * 7, labels.begin() + col * 7 + 7),
                expected);
        }
    }
}

TEST(GridGeometry, LabelDefaultsOffsetsAndHiddenLabels) {
    GridSettings ua;
    ua.xSpacing = 60000;
    ua.maxValue = 100;
    ua.ySpacing = 25;
    ua.labelYOffset = 25;
    ua.labelYSpacing = 25;
    ua.labelXSpacing = 600000;
    ua.labelXOffset = -300000;
    const GridView v{RECT{0, 0, 300, 100}, 0, 2000, kStart};
    // LabelMinValue 0 means MinValue (0): labels from 25; the column moves back 5 minutes.
    auto labels = GridLabelsOf(ua, v, false);
    ASSERT_GE(labels.size(), 4u);
    // The column is (-20000 - 300000) / 2000 = -160: 10:00:00 moved back by labelXOffset. Value 25
    // on the 0 to 100 scale in a 100-row view sits at row 75.
    EXPECT_EQ(labels[0], (GridLabelPoint{-160, 75, 25, false}));
    EXPECT_EQ(labels[3], (GridLabelPoint{-160, 0, 100, false}));
    // With labels hidden, a call without the caption returns nothing, while one with the caption
    // still returns the caption first.
    ua.showLabels = false;
    EXPECT_TRUE(GridLabelsOf(ua, v, false).empty());
    labels = GridLabelsOf(ua, v, true);
    ASSERT_FALSE(labels.empty());
    EXPECT_TRUE(labels[0].caption);
}

TEST(GridGeometry, DegenerateGridsDrawNothing) {
    const GridView v = View(2000);
    // A zero x spacing, a negative y spacing and an empty value range each stop GridDraws, and
    // leave no edges and no labels; a time scale of 0 stops it too.
    for (auto change :
         {+[](GridSettings& g) { g.xSpacing = 0; }, +[](GridSettings& g) { g.ySpacing = -30; },
          +[](GridSettings& g) { g.maxValue = g.minValue; }}) {
        GridSettings g = HeartRate30To240();
        change(g);
        EXPECT_FALSE(GridDraws(g, v));
        const GridLines lines = GridLinesOf(g, v, false);
        EXPECT_TRUE(lines.edges.empty());
        EXPECT_TRUE(GridLabelsOf(g, v, true).empty());
    }
    EXPECT_FALSE(GridDraws(HeartRate30To240(), View(0)));
}

TEST(GridGeometry, TinySpacingsAreBoundedByTheRectangle) {
    GridSettings g;
    g.xSpacing = 1;
    g.ySpacing = 1;
    g.minValue = -2000000000;
    g.maxValue = 2000000000;
    g.yOffset = -2000000000;
    g.labelXSpacing = 1;
    g.labelYSpacing = 1;
    const GridView v{RECT{0, 0, 50, 10}, 0, 1, kStart};
    const auto labels = GridLabelsOf(g, v, true);
    // Even with spacings of 1 and a value range of ±2e9, counts stay tied to the 50 by 10
    // rectangle: at most 3 extra columns and rows on the bounds here.
    EXPECT_LE(labels.size(), size_t{(50 + 3) * (3 * 10 + 3 + 1)});
    const GridLines lines = GridLinesOf(g, v, false);
    EXPECT_LE(lines.majorVertical.size(), 53u);
    EXPECT_LE(lines.majorHorizontal.size(), 13u);
}

TEST(GridGeometry, LabelFontSizeFromUnitScale) {
    struct Case {
        LONG unitScale;
        bool printer;
        int64_t size;
    };
    // The size is 24000000 / unitScale: 24000000 / 222 = 108108 and 24000000 / 400 = 60000. At
    // unitScale 100 the result of 240000 is kept on paper but capped to 120000 on screen. At 401
    // the result falls below 60000 and gives 0, as do zero and negative scales.
    const Case cases[] = {
        {222, false, 108108},  // a 600-pixel main plot
        {100, false, 120000},  // capped at 12 pt on screen
        {100, true, 240000},   // not on paper
        {400, false, 60000},   // 6 pt still drawn
        {401, false, 0},       // below 6 pt: nothing
        {0, false, 0},        {-1, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GridLabelFontSize(c.unitScale, c.printer), c.size) << c.unitScale;
}

}  // namespace
}  // namespace vora::visual
