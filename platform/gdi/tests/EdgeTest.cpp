/*
 * Checks the coloured one-pixel strips EdgeStrips makes for a rectangle's edges.
 */
#include <gtest/gtest.h>

#include "platform/gdi/Edge.h"
#include "platform/gdi/OleColor.h"

using namespace vora::gdi;

TEST(Edge, SunkenRectIsTwoBordersDarkAboveAndLeftLightBelowAndRight) {
    const COLORREF shadow = SystemColour(COLOR_BTNSHADOW);
    const COLORREF highlight = SystemColour(COLOR_BTNHIGHLIGHT);
    const COLORREF dark = SystemColour(COLOR_3DDKSHADOW);
    const COLORREF light = SystemColour(COLOR_3DLIGHT);
    // A sunken edge on {0,0,10,8}: an outer ring of shadow on the left and top and highlight on
    // the right and bottom, then a ring one pixel inside with dark and light.
    EXPECT_EQ(EdgeStrips({0, 0, 10, 8}, EDGE_SUNKEN, BF_RECT),
              (std::vector<EdgeStrip>{{{0, 0, 1, 8}, shadow},
                                      {{0, 0, 10, 1}, shadow},
                                      {{9, 0, 10, 8}, highlight},
                                      {{0, 7, 10, 8}, highlight},
                                      {{1, 1, 2, 7}, dark},
                                      {{1, 1, 9, 2}, dark},
                                      {{8, 1, 9, 7}, light},
                                      {{1, 6, 9, 7}, light}}));
}

TEST(Edge, OnlyTheAskedSidesAndNothingForAnEmptyRect) {
    EXPECT_EQ(EdgeStrips({0, 0, 10, 8}, BDR_RAISEDINNER, BF_LEFT),
              (std::vector<EdgeStrip>{{{0, 0, 1, 8}, SystemColour(COLOR_BTNHIGHLIGHT)}}));
    // {5,5,5,9} has no width, so it gets no strips.
    EXPECT_TRUE(EdgeStrips({5, 5, 5, 9}, EDGE_SUNKEN, BF_RECT).empty());
}
