/*
 * Tests LayOutBands, which places bands from top to bottom in a plot height, and VisibleBandRange,
 * which reports the rows that the visible bands of an index range cover. In the expected edges,
 * each band's first number is taken as whole rows and its second is a proportional share of the
 * rows that remain, rounded down. The last visible band reaches the plot's bottom, and hidden
 * bands keep their edges. The expected return value is the proportional total divided by the
 * remaining rows, or -1 when no rows remain.
 */
#include "visual/geometry/BandLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace vora::visual {
namespace {

// The main plot's bands as the chart layout adds them, with what the main plot hides
// (bands 2, 6, 7 and 8).
std::vector<Band> MainPlotBands(LONG hr, LONG ua) {
    // Bands 0 and 9 take 16 rows and 1 row whole. The visible proportional bands are hr, ua, 20000
    // and 10000, which total 130000 for both scales below.
    std::vector<Band> b = {{true, 16, 0},    {true, 0, hr},    {false, 0, hr},    {true, 0, ua},
                           {true, 0, 20000}, {true, 0, 10000}, {false, 0, 25000}, {false, 0, 25000},
                           {false, 16, 0},   {true, 1, 0}};
    return b;
}

struct Edges {
    size_t band;
    LONG top;
    LONG bottom;
};

TEST(BandLayout, MainPlotOf600PixelsForBothHeartRateScales) {
    struct Case {
        const char* scale;
        LONG hr, ua;
        std::vector<Edges> edges;
    };
    const Case cases[] = {
        {"30-240",
         70000,
         30000,
         {{0, 0, 16}, {1, 16, 329}, {3, 329, 463}, {4, 463, 552}, {5, 552, 596}, {9, 596, 600}}},
        {"50-210",
         80000,
         20000,
         {{0, 0, 16}, {1, 16, 374}, {3, 374, 463}, {4, 463, 552}, {5, 552, 596}, {9, 596, 600}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        auto bands = MainPlotBands(c.hr, c.ua);
        // After 16 + 1 rows, 583 remain. Band 1 gets 70000 * 583 / 130000 = 313 rows (16..329) and
        // band 5 ends at 596. Band 9, one row by its own number, still reaches 600.
        EXPECT_EQ(LayOutBands(bands, 600), 130000 / 583);
        for (const Edges& e : c.edges) {
            EXPECT_EQ(bands[e.band].top, e.top) << "band " << e.band;
            EXPECT_EQ(bands[e.band].bottom, e.bottom) << "band " << e.band;
        }
        // Hidden bands keep the edges of their last layout (never laid out: 0, 0).
        EXPECT_EQ(bands[2].top, 0);
        EXPECT_EQ(bands[2].bottom, 0);
    }
}

TEST(BandLayout, HidingABandGivesItsShareToTheOthersAndKeepsItsEdges) {
    std::vector<Band> bands = {{true, 0, 1}, {true, 0, 1}, {true, 0, 2}};
    EXPECT_EQ(LayOutBands(bands, 100), 0);
    EXPECT_EQ(bands[1].top, 25);
    EXPECT_EQ(bands[1].bottom, 50);
    bands[1].visible = false;
    // Shares 1 and 2 split 90 rows as 30 and 60, while the hidden band 1 keeps 25..50 from the
    // first layout.
    LayOutBands(bands, 90);
    EXPECT_EQ(bands[0].bottom, 30);
    EXPECT_EQ(bands[2].top, 30);
    EXPECT_EQ(bands[2].bottom, 90);
    EXPECT_EQ(bands[1].top, 25);
    EXPECT_EQ(bands[1].bottom, 50);
}

TEST(BandLayout, LastBandEndsAtTheBottomEvenWhenTheSharesRoundDown) {
    std::vector<Band> bands = {{true, 0, 1}, {true, 0, 1}, {true, 0, 1}};
    LayOutBands(bands, 100);
    // Each share rounds down to 33, so band 2 takes the remaining 34 rows.
    EXPECT_EQ(bands[1].bottom, 66);
    EXPECT_EQ(bands[2].top, 66);
    EXPECT_EQ(bands[2].bottom, 100);
}

TEST(BandLayout, PlotLowerThanItsFixedBandsGivesRelativeBandsNoHeight) {
    for (LONG height : {32, 20, 0}) {
        SCOPED_TRACE(height);
        std::vector<Band> bands = {{true, 16, 0}, {true, 0, 70000}, {true, 16, 0}};
        // At 32 no rows remain after the two 16-row bands, and at 20 and 0 fewer than none. Band 2
        // still starts at 16 and ends at the height, even when that lies above its top.
        EXPECT_EQ(LayOutBands(bands, height), -1);
        EXPECT_EQ(bands[1].top, 16);
        EXPECT_EQ(bands[1].bottom, 16);
        EXPECT_EQ(bands[2].top, 16);
        EXPECT_EQ(bands[2].bottom, height);
    }
}

TEST(BandLayout, ZeroRelativeTotalGivesRelativeBandsNoHeight) {
    std::vector<Band> bands = {{true, 10, 0}, {true, 0, 0}, {true, 5, 0}};
    // A proportional total of 0 over the 85 remaining rows returns 0 and gives band 1 no height.
    EXPECT_EQ(LayOutBands(bands, 100), 0);
    EXPECT_EQ(bands[1].top, 10);
    EXPECT_EQ(bands[1].bottom, 10);
    EXPECT_EQ(bands[2].bottom, 100);
}

TEST(BandLayout, HugeHeightsDoNotOverflow) {
    std::vector<Band> bands = {{true, 0, 2000000000}, {true, 0, 2000000000}};
    // The total of 4000000000 exceeds the LONG range. The expected edges and the return of
    // 4000000000 / 2000000000 = 2 require wider arithmetic.
    EXPECT_EQ(LayOutBands(bands, 2000000000), 2);
    EXPECT_EQ(bands[0].bottom, 1000000000);
    EXPECT_EQ(bands[1].bottom, 2000000000);
}

TEST(BandLayout, VisibleBandRangeSkipsHiddenEnds) {
    std::vector<Band> bands = {{true, 0, 1}, {true, 0, 1}, {true, 0, 1}, {true, 0, 1}};
    LayOutBands(bands, 40);
    bands[0].visible = false;
    bands[3].visible = false;
    LONG top = -1, bottom = -1;
    // Bands 1 and 2 cover 10..30 of 40 rows. The hidden bands 0 and 3 at the range's ends do not
    // widen it.
    ASSERT_TRUE(VisibleBandRange(bands, 0, 3, &top, &bottom));
    EXPECT_EQ(top, 10);
    EXPECT_EQ(bottom, 30);
    bands[1].visible = bands[2].visible = false;
    // With all four bands hidden, this call fails, and so do the reversed, negative and too-high
    // ranges that follow.
    EXPECT_FALSE(VisibleBandRange(bands, 0, 3, &top, &bottom));
    EXPECT_FALSE(VisibleBandRange(bands, 2, 1, &top, &bottom));
    EXPECT_FALSE(VisibleBandRange(bands, -1, 1, &top, &bottom));
    EXPECT_FALSE(VisibleBandRange(bands, 0, 4, &top, &bottom));
}

}  // namespace
}  // namespace vora::visual
