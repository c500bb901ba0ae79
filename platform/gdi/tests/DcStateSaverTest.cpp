/*
 * Checks that a DcStateSaver scope on a RecordingDc puts back text and background colour,
 * background mode, text alignment, brush origin and clip, also when the scope ends by an
 * exception, and that selecting no clip inside a scope only returns to the clip that scope began
 * with.
 */
#include <gtest/gtest.h>

#include "platform/gdi/RecordingDc.h"

using namespace vora::gdi;

TEST(DcStateSaver, PutsBackEveryAttributeThatChanged) {
    RecordingDc dc({200, 100});
    dc.SetTextColor(RGB(1, 2, 3));
    dc.IntersectClipRect({10, 10, 190, 90});
    dc.ClearLog();
    {
        DcStateSaver saver(dc);
        dc.SetTextColor(RGB(255, 0, 0));
        dc.SetBkColor(RGB(0, 255, 0));
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextAlign(TA_CENTER | TA_BASELINE);
        dc.SetBrushOrigin({-7, 0});
        dc.ExcludeClipRect({10, 10, 50, 90});
        // Excluding {10,10,50,90} from {10,10,190,90} leaves its right part.
        EXPECT_EQ(dc.GetClipBox(), (RECT{50, 10, 190, 90}));
    }
    EXPECT_EQ(dc.TextColor(), RGB(1, 2, 3));
    // Attributes not set before the scope come back to the DC's starting values.
    EXPECT_EQ(dc.BkColor(), RGB(255, 255, 255));
    EXPECT_EQ(dc.BkMode(), OPAQUE);
    EXPECT_EQ(dc.TextAlign(), TA_LEFT | TA_TOP);
    EXPECT_EQ(dc.BrushOrigin(), (POINT{0, 0}));
    EXPECT_EQ(dc.ClipRegion(), Region(RECT{10, 10, 190, 90}));
    EXPECT_EQ(dc.Log().back(), "RestoreClip(10,10,190,90)");
}

TEST(DcStateSaver, AScopeThatChangedNothingLeavesOnlyTheClipCalls) {
    RecordingDc dc;
    { DcStateSaver saver(dc); }
    EXPECT_EQ(dc.Log(),
              (std::vector<std::string>{"SaveClip(0,0,1000,1000)", "RestoreClip(0,0,1000,1000)"}));
}

TEST(DcStateSaver, SelectingNoClipInsideTheScopeNeverGrowsPastItsStart) {
    RecordingDc dc({200, 100});
    Region band(RECT{20, 0, 120, 100});
    dc.SelectClipRegion(&band);
    {
        DcStateSaver outer(dc);
        Region slot(RECT{0, 50, 200, 100});
        // Slot {0,50,200,100} within band {20,0,120,100} gives {20,50,120,100}.
        dc.SelectClipRegion(&slot);  // clipped to the caller's band
        EXPECT_EQ(dc.GetClipBox(), (RECT{20, 50, 120, 100}));
        {
            DcStateSaver inner(dc);
            // The inner scope began at the slot, so no clip goes back to the slot, not to the
            // band.
            dc.SelectClipRegion(nullptr);
            EXPECT_EQ(dc.GetClipBox(), (RECT{20, 50, 120, 100}));
        }
        dc.SelectClipRegion(nullptr);
        // With the inner scope ended, no clip returns to the outer scope's start, the band.
        EXPECT_EQ(dc.GetClipBox(), (RECT{20, 0, 120, 100}));
    }
    // Outside every scope, no clip is the whole device again.
    dc.SelectClipRegion(nullptr);
    EXPECT_EQ(dc.GetClipBox(), (RECT{0, 0, 200, 100}));
}

TEST(DcStateSaver, RestoresOnAnExceptionToo) {
    RecordingDc dc;
    try {
        DcStateSaver saver(dc);
        dc.SetBkMode(TRANSPARENT);
        dc.IntersectClipRect({0, 0, 1, 1});
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(dc.BkMode(), OPAQUE);
    EXPECT_EQ(dc.GetClipBox(), (RECT{0, 0, 1000, 1000}));
}
