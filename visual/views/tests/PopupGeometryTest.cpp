// Where the hover pop-up goes for a 300 by 200 complex on a 1920 by 1080 screen.
#include "visual/views/PopupGeometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace vora::visual {
namespace {

// The pop-up window is 10 pixels larger each way, 310 by 210; that margin holds the pointer
// triangle.
constexpr SIZE kComplex{300, 200};
constexpr RECT kScreen{0, 0, 1920, 1080};

// The window is in screen coordinates; the pointer triangle and the body are relative to the
// window.
struct Case {
    const char* what;
    POINT mouse;
    RECT window;
    std::array<POINT, 3> pointer;
    RECT body;
};

TEST(PopupGeometryTest, ThePopupFlipsAwayFromTheRightAndBottomEdges) {
    // The window starts 2 pixels right of and below the mouse and flips only when it would pass
    // the right or bottom edge. For example, 1609+2+310 = 1921 > 1920, so it ends at 1609-2 = 1607
    // and starts at 1297. Flipping moves the pointer tip to the far corner and the body to the
    // other side.
    const std::vector<Case> cases = {
        {"room on the lower right",
         {100, 100},
         {102, 102, 412, 312},
         {POINT{10, 30}, POINT{0, 0}, POINT{30, 10}},
         {10, 10, 310, 210}},
        {"near the right edge: left of the mouse, 2 pixels off",
         {1700, 100},
         {1388, 102, 1698, 312},
         {POINT{300, 30}, POINT{310, 0}, POINT{280, 10}},
         {0, 10, 300, 210}},
        {"near the bottom: above the mouse",
         {100, 1000},
         {102, 788, 412, 998},
         {POINT{10, 180}, POINT{0, 210}, POINT{30, 200}},
         {10, 0, 310, 200}},
        {"in the lower right corner: both",
         {1900, 1070},
         {1588, 858, 1898, 1068},
         {POINT{300, 180}, POINT{310, 210}, POINT{280, 200}},
         {0, 0, 300, 200}},
        {"ending exactly at the right edge: no flip",
         {1608, 100},
         {1610, 102, 1920, 312},
         {POINT{10, 30}, POINT{0, 0}, POINT{30, 10}},
         {10, 10, 310, 210}},
        {"one pixel further: flips",
         {1609, 100},
         {1297, 102, 1607, 312},
         {POINT{300, 30}, POINT{310, 0}, POINT{280, 10}},
         {0, 10, 300, 210}},
        {"the left and top edges are not tested",
         {-50, -50},
         {-48, -48, 262, 162},
         {POINT{10, 30}, POINT{0, 0}, POINT{30, 10}},
         {10, 10, 310, 210}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const PopupGeometry g = PlacePopup(k.mouse, kComplex, kScreen);
        EXPECT_EQ(g.window, k.window);
        EXPECT_EQ(g.pointer, k.pointer);
        EXPECT_EQ(g.body, k.body);
        // The margins equal the body's offset: 10 on an unflipped side, 0 on a flipped one.
        EXPECT_EQ(g.leftMargin, k.body.left);
        EXPECT_EQ(g.topMargin, k.body.top);
    }
}

TEST(PopupGeometryTest, AMouseAtTheEndOfTheCoordinateRangeDoesNotWrap) {
    const PopupGeometry g = PlacePopup(POINT{INT32_MAX, INT32_MAX}, kComplex,
                                       RECT{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX});
    // The window is flipped to 2+310 pixels left of the mouse, with no wrap to negative values.
    EXPECT_EQ(g.window.left, INT32_MAX - 312);
    EXPECT_EQ(g.window.right, INT32_MAX - 2);
}

}  // namespace
}  // namespace vora::visual
