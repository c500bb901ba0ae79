// Texts at the edges of a chart's paper: moved inside whole, or left out where they would
// cover another text.
#include <gtest/gtest.h>

#include "visual/geometry/PaperEdges.h"

namespace vora::visual {
namespace {

using Shifts = std::vector<std::optional<LONG>>;

TEST(PaperEdgesTest, CutTextsMoveInsideByTheirOverhangUnlessTheyWouldCoverAnother) {
    // The chart runs from column 100 to 500.
    struct Case {
        const char* what;
        std::vector<RECT> boxes;
        Shifts shifts;
    };
    const Case cases[] = {
        {"inside stays", {{100, 0, 500, 10}, {200, 0, 240, 10}}, {0, 0}},
        {"wholly outside: left out",
         {{40, 0, 100, 10}, {500, 0, 560, 10}},
         {std::nullopt, std::nullopt}},
        {"cut at the left moves right", {{80, 0, 120, 10}}, {20}},
        {"cut at the right moves left", {{490, 0, 530, 10}}, {-30}},
        {"a label below does not stand in the way",
         {{80, 0, 120, 10}, {100, 10, 140, 20}},
         {20, 0}},
        {"moved onto a drawn text: left out",
         {{80, 0, 120, 10}, {125, 5, 160, 15}},
         {std::nullopt, 0}},
        {"two cut texts: the second gives way",
         {{80, 0, 120, 10}, {95, 5, 130, 15}},
         {20, std::nullopt}},
        {"wider than the chart: left out", {{90, 0, 510, 10}}, {std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ShiftsInsideEdges(c.boxes, 100, 500), c.shifts);
    }
    EXPECT_EQ(OverhangShift(RECT{450, 0, 530, 10}, 100, 500), -30);
    EXPECT_EQ(OverhangShift(RECT{90, 0, 530, 10}, 100, 500), 10) << "wider: its start shows";
    // The chart's bottom at row 600 moves a caption centred on it up, its top moves one down.
    EXPECT_EQ(OverhangShiftY(RECT{0, 592, 16, 608}, 0, 600), -8);
    EXPECT_EQ(OverhangShiftY(RECT{0, -5, 16, 11}, 0, 600), 5);
}

// Without the paper's edges a page ends where its rectangle does; a screen has no edge.
TEST(PaperEdgesTest, TheRectangleStandsForMissingPaperEdgesOnlyOnAPage) {
    const RECT paper{50, 0, 400, 600}, bounds{0, 0, 100, 600}, none{};
    EXPECT_EQ(TextEdges(paper, bounds, false).left, 50);
    EXPECT_EQ(TextEdges(none, bounds, true).right, 100);
    EXPECT_EQ(OverhangShift(RECT{-10, 0, 20, 10}, TextEdges(none, bounds, false).left,
                            TextEdges(none, bounds, false).right),
              0);
}

}  // namespace
}  // namespace vora::visual
