#include "visual/geometry/ChartRanges.h"

#include <gtest/gtest.h>

#include "visual/geometry/ChartMath.h"

namespace vora::visual {
namespace {

// Two slices at 1000 ms per pixel: scaled times -30..1060 at 0..1090, a cut, then 1600..
// at 1270.. (open) or ..2020 at ..1690 (closed). The pause runs from 1000 to 1650; the
// closed slice's recording stops at 2000, inside its last minute.
const TimeSliceTable kOpen = {{-30, 1060, 0, 1090, kLongMin, 1000},
                              {1600, kLongMax, 1270, kLongMax, 1650, kLongMax}};
const TimeSliceTable kClosed = {{-30, 1060, 0, 1090, kLongMin, 1000},
                                {1600, 2020, 1270, 1690, 1650, 2000}};

TEST(ChartRanges, InsideOneSliceOneRange) {
    EXPECT_EQ(ChartRangesOf(kOpen, 0, 400, 100),
              (std::vector<ChartRange>{{70, 470, 0, 400, false, 0, 0, 0, 400}}));
    EXPECT_EQ(ChartRangesOf(IdentityTimeSlices(), 10, 20, 5),
              (std::vector<ChartRange>{{15, 25, 10, 20, false, 0, 0, 10, 20}}));
}

TEST(ChartRanges, AcrossACutTwoRangesWithMarkersBetween) {
    // The recorded parts stop at the pause start (column 30) and resume at its end (320),
    // inside the whole minutes the slices show.
    EXPECT_EQ(ChartRangesOf(kOpen, 0, 400, 1000),
              (std::vector<ChartRange>{{970, 1060, 0, 90, false, 0, 0, 0, 30},
                                       {1600, 1730, 270, 400, true, 90, 270, 320, 400}}));
}

TEST(ChartRanges, RightEdgeInsideTheCutStillShowsItsMarkers) {
    // The second range shows no recorded time.
    EXPECT_EQ(ChartRangesOf(kOpen, 0, 150, 1000),
              (std::vector<ChartRange>{{970, 1060, 0, 90, false, 0, 0, 0, 30},
                                       {1600, 1600, 270, 270, true, 90, 270, 320, 270}}));
}

TEST(ChartRanges, AfterAClosedLastSliceTheRangeStopsAtItsEnd) {
    EXPECT_EQ(ChartRangesOf(kClosed, 0, 400, 1500),
              (std::vector<ChartRange>{{1830, 2020, 0, 190, false, 0, 0, 0, 170}}));
    EXPECT_EQ(ChartRangesOf(kClosed, 0, 100, 5000),
              (std::vector<ChartRange>{{2020, 2020, -3310, -3310, false, 0, 0, -3310, -3330}}));
}

// The paper ends at the cut between the slices, whatever part of a slice a range shows; the
// chart runs on before the first slice and after the last.
TEST(ChartRanges, SliceEdgesAreTheCutsAroundTheRangesSlice) {
    const auto edges = [](const TimeSliceTable& table, LONG left, LONG right, LONG xOffset) {
        std::vector<std::pair<LONG, LONG>> out;
        for (const ChartRange& r : ChartRangesOf(table, left, right, xOffset)) {
            const RECT e = SliceEdgesOf(table, r, xOffset);
            out.emplace_back(e.left, e.right);
        }
        return out;
    };
    using Edges = std::vector<std::pair<LONG, LONG>>;
    EXPECT_EQ(edges(kOpen, 0, 400, 1000), (Edges{{kLongMin, 90}, {270, kLongMax}}));
    // A paint of the columns after the cut alone, and of some inside the first slice.
    EXPECT_EQ(edges(kOpen, 300, 400, 1000), (Edges{{270, kLongMax}}));
    EXPECT_EQ(edges(kClosed, 10, 50, 1000), (Edges{{kLongMin, 90}}));
    EXPECT_EQ(edges(IdentityTimeSlices(), 10, 20, 5), (Edges{{kLongMin, kLongMax}}));
}

TEST(ChartRanges, EmptyTableDrawsNothing) {
    EXPECT_TRUE(ChartRangesOf({}, 0, 100, 0).empty());
}

}  // namespace
}  // namespace vora::visual
