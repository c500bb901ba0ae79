/*
 * Checks that Region's pieces stay disjoint, by comparing their summed areas with the true area,
 * and that Frame follows the outline of the whole region rather than of each piece.
 */
#include <gtest/gtest.h>

#include "platform/gdi/Region.h"

using vora::gdi::Region;

TEST(Region, SubtractingTheMiddleLeavesAFrame) {
    Region r(RECT{0, 0, 10, 10});
    r.Subtract({3, 3, 7, 7});
    EXPECT_EQ(r.Box(), (RECT{0, 0, 10, 10}));
    EXPECT_TRUE(r.Contains(0, 0));
    EXPECT_TRUE(r.Contains(9, 9));
    EXPECT_TRUE(r.Contains(2, 5));
    EXPECT_FALSE(r.Contains(3, 3));
    EXPECT_FALSE(r.Contains(6, 6));
    EXPECT_TRUE(r.Contains(7, 6));
    LONG area = 0;
    for (const RECT& p : r.Rects())
        area += RectWidth(p) * RectHeight(p);
    EXPECT_EQ(area, 100 - 16);  // pieces never overlap
}

TEST(Region, IntersectAndUnionKeepPiecesDisjoint) {
    Region r(RECT{0, 0, 10, 10});
    r.Union({5, 5, 15, 15});
    LONG area = 0;
    for (const RECT& p : r.Rects())
        area += RectWidth(p) * RectHeight(p);
    // Overlapping pieces would count the shared 25 pixels twice.
    EXPECT_EQ(area, 100 + 100 - 25);
    r.Intersect(RECT{8, 8, 12, 12});
    EXPECT_EQ(r.Box(), (RECT{8, 8, 12, 12}));
    r.Intersect(RECT{20, 20, 30, 30});
    EXPECT_TRUE(r.IsEmpty());
    EXPECT_EQ(r.Box(), (RECT{}));
}

TEST(Region, FrameIsTheBorderOfTheWholeRegion) {
    // Two touching rectangles frame as one shape: no border where they meet.
    Region r(RECT{0, 0, 10, 10});
    r.Union({10, 0, 20, 5});
    // A frame one column wide and two rows high.
    Region f = r.Frame(1, 2);
    EXPECT_TRUE(f.Contains(0, 5));
    EXPECT_TRUE(f.Contains(5, 9));
    EXPECT_TRUE(f.Contains(5, 8));
    // Row 7 lies three rows inside the bottom edge at 10, past the two-row height, and column 1 is
    // past the one-column width.
    EXPECT_FALSE(f.Contains(5, 7));
    EXPECT_FALSE(f.Contains(1, 5));
    EXPECT_FALSE(f.Contains(10, 2));  // where the rectangles meet
    EXPECT_TRUE(f.Contains(15, 4));
    EXPECT_TRUE(f.Contains(19, 2));
    EXPECT_TRUE(f.Contains(12, 3));  // two rows under the top of the right part
    // A zero width frames nothing.
    EXPECT_TRUE(r.Frame(0, 1).IsEmpty());
}
