// The plot's scrolling and zooming without a window: what keys, wheel and scroll bar do to
// the position and scale, where they stop, and which moves are reported as the user's.
#include "visual/plot/PlotController.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "visual/plot/PlotManager.h"
#include "visual/views/tests/FakePlottable.h"

namespace vora::visual {
namespace {

using testing::FakePlottable;

// Records every call the controller makes on its view, so a test can check which scrolls, user
// moves, repaints and last range reached the window.
class LogView : public PlotControllerView {
  public:
    void ScrollContents(LONG dx) override { scrolls.push_back(dx); }
    void RepaintAll() override { ++repaints; }
    void RangeChanged(const PlotScrollRange& r) override { range = r; }
    void UserMoved(LONG offset) override { moves.push_back(offset); }

    std::vector<LONG> scrolls;
    std::vector<LONG> moves;
    int repaints = 0;
    PlotScrollRange range;
};

// One hour of data and no time slices: the visual position is time / scale, from 0 to
// 1800 at 2000 ms per pixel. The client area is 800 pixels wide.
class PlotControllerTest : public ::testing::Test {
  protected:
    // The view is set before Resize, so everything the controller does from the resize on reaches
    // view_.
    PlotControllerTest() {
        data_->SetExtent(0, 3600000);
        pm_->AddPlottable(Bstr("data"), 0, 0, data_->Identity(), Variant());
        c_.SetView(&view_);
        c_.Resize(800, 0);
    }
    // Adds 70000 micrometres of paper below the first band's 16 fixed pixels; with it, the aspect
    // ties the scale to the height.
    void AddBand() { pm_->AddBand(0, 70000); }

    testing::Log log_;
    // One band of 16 fixed pixels and no paper, so until AddBand the height gives no scale.
    ComPtr<PlotManager> pm_ = [] {
        auto pm = PlotManager::CreateObject();
        pm->AddBand(16, 0);
        return pm;
    }();
    ComPtr<FakePlottable> data_ = FakePlottable::CreateObject("data", &log_);
    PlotController c_{pm_.Get()};
    LogView view_;
};

// position is the visual position, offset / scale: a start offset of 1000000 at 2000 ms per pixel
// is 500. moves are offsets, position × scale, so the thumb at 1234 reports 2468000.
struct Case {
    const char* what;
    LONG scale;
    LONG startOffset;
    std::function<void(PlotController&)> act;
    LONG position;            // afterwards
    std::vector<LONG> moves;  // the offsets reported as the user's
};

TEST_F(PlotControllerTest, KeysWheelAndScrollBarMoveTheRightEdgeWithinTheData) {
    using K = PlotKey;
    using A = PlotScrollAction;
    const std::vector<Case> cases = {
        {"page down x3 at 2000 ms/px: 900 px",
         2000,
         0,
         [](auto& c) { c.KeyDown(K::PageDown, 3, false, false); },
         900,
         {1800000}},
        {"page up: 300 px back",
         2000,
         2000000,
         [](auto& c) { c.KeyDown(K::PageUp, 1, false, false); },
         700,
         {1400000}},
        {"right arrow: one minute",
         2000,
         1000000,
         [](auto& c) { c.KeyDown(K::Right, 1, false, false); },
         530,
         {1060000}},
        {"left arrow x2",
         2000,
         1000000,
         [](auto& c) { c.KeyDown(K::Left, 2, false, false); },
         440,
         {880000}},
        {"shift disables the keys",
         2000,
         1000000,
         [](auto& c) { c.KeyDown(K::Right, 1, true, false); },
         500,
         {}},
        {"ctrl: the plot ignores the key",
         2000,
         1000000,
         [](auto& c) { c.KeyDown(K::PageDown, 1, false, true); },
         500,
         {}},
        {"home, end, up and down do nothing",
         2000,
         1000000,
         [](auto& c) { c.KeyDown(K::Other, 1, false, false); },
         500,
         {}},
        {"page down stops at the end of the data",
         2000,
         3000000,
         [](auto& c) { c.KeyDown(K::PageDown, 10, false, false); },
         1800,
         {3600000}},
        {"page up stops at the start",
         2000,
         200000,
         [](auto& c) { c.KeyDown(K::PageUp, 1, false, false); },
         0,
         {0}},
        {"left at the start: no move, no event",
         2000,
         0,
         [](auto& c) { c.KeyDown(K::Left, 1, false, false); },
         0,
         {}},
        {"a huge repeat count stops at the end",
         1,
         0,
         [](auto& c) { c.KeyDown(K::PageDown, 65535, false, false); },
         3600000,
         {3600000}},
        {"wheel forward: 10 px later",
         2000,
         1000000,
         [](auto& c) { c.Wheel(120, false); },
         510,
         {1020000}},
        {"wheel two notches back",
         2000,
         1000000,
         [](auto& c) { c.Wheel(-240, false); },
         480,
         {960000}},
        {"less than a notch does nothing",
         2000,
         1000000,
         [](auto& c) { c.Wheel(60, false); },
         500,
         {}},
        {"line right",
         2000,
         1000000,
         [](auto& c) { c.ScrollBar(A::LineRight, 0); },
         501,
         {1002000}},
        {"line left", 2000, 1000000, [](auto& c) { c.ScrollBar(A::LineLeft, 0); }, 499, {998000}},
        {"page right: a client width",
         2000,
         1000000,
         [](auto& c) { c.ScrollBar(A::PageRight, 0); },
         1300,
         {2600000}},
        {"page left", 2000, 2000000, [](auto& c) { c.ScrollBar(A::PageLeft, 0); }, 200, {400000}},
        {"thumb", 2000, 0, [](auto& c) { c.ScrollBar(A::Thumb, 1234); }, 1234, {2468000}},
        {"top", 2000, 1000000, [](auto& c) { c.ScrollBar(A::Top, 0); }, 0, {0}},
        {"bottom", 2000, 1000000, [](auto& c) { c.ScrollBar(A::Bottom, 0); }, 1800, {3600000}},
        {"end of scrolling does nothing",
         2000,
         1000000,
         [](auto& c) { c.ScrollBar(A::End, 0); },
         500,
         {}},
        {"a program's offset is no user move",
         2000,
         0,
         [](auto& c) { c.PutOffset(300000); },
         150,
         {}},
        {"an offset beyond the data stops at its end",
         2000,
         0,
         [](auto& c) { c.PutOffset(9000000); },
         1800,
         {}},
    };
    // Each case sets its own scale and start offset, and the moves are cleared after that so only
    // the act's moves are compared; the range's position must follow every change.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ASSERT_EQ(c_.SetScale(MsPerPixel{k.scale}), S_OK);
        c_.PutOffset(k.startOffset);
        view_.moves.clear();
        k.act(c_);
        EXPECT_EQ(c_.Position(), k.position);
        EXPECT_EQ(view_.moves, k.moves);
        EXPECT_EQ(view_.range.position, c_.Position());
    }
}

// The contents move opposite to the position. The right arrow adds 30, shifting the painted
// columns 30 left (-30), and a line left shifts them 1 right. That leaves position 500 + 30 - 1 =
// 529, with maximum 1800 and page 800.
TEST_F(PlotControllerTest, ScrollingMovesThePaintedColumnsByTheStep) {
    c_.SetScale(MsPerPixel{2000});
    c_.PutOffset(1000000);
    view_.scrolls.clear();
    c_.KeyDown(PlotKey::Right, 1, false, false);
    c_.ScrollBar(PlotScrollAction::LineLeft, 0);
    EXPECT_EQ(view_.scrolls, (std::vector<LONG>{-30, 1}));
    EXPECT_EQ(view_.range, (PlotScrollRange{0, 1800, 800, 529}));
}

// The original compared with the offset it last computed, so coming back to it did nothing.
TEST_F(PlotControllerTest, ReturningToAnEarlierOffsetMovesBack) {
    // The right arrow takes 300000 to 360000; putting 300000 again must move back to position
    // 300000 / 2000 = 150.
    c_.SetScale(MsPerPixel{2000});
    c_.PutOffset(300000);
    c_.KeyDown(PlotKey::Right, 1, false, false);
    ASSERT_EQ(c_.Offset(), 360000);
    c_.PutOffset(300000);
    EXPECT_EQ(c_.Offset(), 300000);
    EXPECT_EQ(c_.Position(), 150);
}

// Each notch changes the scale by a tenth of it while the offset at the right edge stays. Two back
// give 2000 - 2 × 200 = 1600, one forward gives 1600 + 160 = 1760, and half a notch does nothing.
// Zooming is never reported as a user move.
TEST_F(PlotControllerTest, ShiftWheelZoomsByATenthPerNotchAndKeepsTheRightEdge) {
    c_.SetScale(MsPerPixel{2000});
    c_.PutOffset(1000000);
    view_.moves.clear();
    c_.Wheel(-240, true);
    EXPECT_EQ(c_.Scale().value, 1600);
    EXPECT_EQ(c_.Offset(), 1000000);
    c_.Wheel(120, true);
    EXPECT_EQ(c_.Scale().value, 1760);
    c_.Wheel(60, true);
    EXPECT_EQ(c_.Scale().value, 1760);
    // Ten notches back would make it 0: not taken.
    c_.Wheel(-1200, true);
    EXPECT_EQ(c_.Scale().value, 1760);
    EXPECT_TRUE(view_.moves.empty());
}

// A trackpad's delta in one event: the product overflows 32 bits, and the scale stops at
// the cap, where a tenth more still fits.
TEST_F(PlotControllerTest, ZoomFromATrackpadStopsAtTheCap) {
    // INT32_MAX is far beyond 120 per notch, so scale × delta cannot be held in 32 bits. The
    // result is kMaxMsPerPixel, which further notches and SetScale(INT32_MAX) keep, while
    // SetScale(0) is refused and changes nothing.
    c_.SetScale(MsPerPixel{2000});
    c_.Wheel(INT32_MAX, true);
    EXPECT_EQ(c_.Scale().value, kMaxMsPerPixel.value);
    c_.Wheel(120 * 50, true);
    EXPECT_EQ(c_.Scale().value, kMaxMsPerPixel.value);
    EXPECT_EQ(c_.SetScale(MsPerPixel{INT32_MAX}), S_OK);
    EXPECT_EQ(c_.Scale().value, kMaxMsPerPixel.value);
    EXPECT_EQ(c_.SetScale(MsPerPixel{0}), E_INVALIDARG);
    EXPECT_EQ(c_.Scale().value, kMaxMsPerPixel.value);
}

// Positions near the top of the 32-bit range: the steps and the range's end are formed in
// 64 bits, so the position stops at the end instead of wrapping.
TEST_F(PlotControllerTest, StepsNearTheEndOfTheRangeDoNotWrap) {
    // At 1 ms per pixel and 100 below the 32-bit top, both a page and a notch would pass
    // INT32_MAX; both stop at it, and the range's maximum is INT32_MAX itself.
    data_->SetExtent(0, INT32_MAX);
    c_.SetScale(MsPerPixel{1});
    c_.ScrollBar(PlotScrollAction::Thumb, INT32_MAX - 100);
    c_.KeyDown(PlotKey::PageDown, 1, false, false);
    EXPECT_EQ(c_.Position(), INT32_MAX);
    EXPECT_EQ(view_.range.maximum, INT32_MAX);
    c_.Wheel(120, false);
    EXPECT_EQ(c_.Position(), INT32_MAX);
}

TEST_F(PlotControllerTest, TheAspectTiesTheScaleToTheHeightAndResizingKeepsTheRightEdge) {
    AddBand();            // 70000 micrometres of paper
    // 1200 ms per pixel follows from 6000 ms per mm × 200 / 1000; at 716 high, 700 px give 100 um,
    // so 600, with the offset kept and position 600000 / 600 = 1000.
    c_.Resize(800, 366);  // 350 pixels after the 16 fixed: 200 um per pixel
    EXPECT_EQ(c_.Scale().value, 1200);
    c_.PutOffset(600000);
    view_.moves.clear();
    c_.Resize(600, 716);  // 100 um per pixel
    EXPECT_EQ(c_.Scale().value, 600);
    EXPECT_EQ(c_.Offset(), 600000);
    EXPECT_EQ(c_.Position(), 1000);
    EXPECT_EQ(view_.range.page, 600);
    // 3000 ms per mm × 100 / 1000 = 300 ms per pixel; an aspect of 0 is refused and 3000 stays.
    EXPECT_EQ(c_.SetAspect(MsPerMm{3000}), S_OK);
    EXPECT_EQ(c_.Scale().value, 300);
    EXPECT_EQ(c_.Offset(), 600000);
    EXPECT_EQ(c_.SetAspect(MsPerMm{0}), E_INVALIDARG);
    EXPECT_EQ(c_.Aspect().value, 3000);
    EXPECT_TRUE(view_.moves.empty());
}

// The aspect is taken and S_OK returned, but the scale it gives rounds to 0, so the scale stays
// 1200; a height of only the 16 fixed pixels leaves it too.
TEST_F(PlotControllerTest, AnAspectGivingAScaleBelowOneIsNotTaken) {
    AddBand();
    c_.Resize(800, 366);
    EXPECT_EQ(c_.SetAspect(MsPerMm{4}), S_OK);  // 4 x 200 / 1000 = 0
    EXPECT_EQ(c_.Aspect().value, 4);
    EXPECT_EQ(c_.Scale().value, 1200);
    c_.Resize(800, 16);  // no pixels left for the paper
    EXPECT_EQ(c_.Scale().value, 1200);
}

// After Reset the range is 0 to 0 with the 800-px page, and no key or scroll-bar action moves or
// reports anything.
TEST_F(PlotControllerTest, WithoutDataNothingScrolls) {
    pm_->Reset();
    c_.SetScale(MsPerPixel{2000});
    c_.KeyDown(PlotKey::PageDown, 1, false, false);
    c_.ScrollBar(PlotScrollAction::Bottom, 0);
    EXPECT_EQ(c_.Position(), 0);
    EXPECT_TRUE(view_.moves.empty());
    EXPECT_EQ(c_.Range(), (PlotScrollRange{0, 0, 800, 0}));
}

// At 1200 ms per pixel the offset 1200000 is position 1000 at the right edge, so column 0 shows
// 1000 - 800 = 200, the xOffset both infos carry. The paint gets the asked columns at full height
// and 200 um per pixel; the hover gets the whole width and unitScale 0.
TEST_F(PlotControllerTest, SizesHandedToThePaintAndTheHover) {
    AddBand();
    c_.Resize(800, 366);
    c_.PutOffset(1200000);  // position 1000
    const SizeInfo paint = c_.PaintInfo(100, 300);
    EXPECT_EQ(paint.rcBounds.left, 100);
    EXPECT_EQ(paint.rcBounds.right, 300);
    EXPECT_EQ(paint.rcBounds.bottom, 366);
    EXPECT_EQ(paint.xOffset, 200);
    EXPECT_EQ(paint.timeScale, 1200);
    EXPECT_EQ(paint.unitScale, 200);
    EXPECT_EQ(paint.autoVerticalScale, 1);
    const SizeInfo hover = c_.HoverInfo();
    EXPECT_EQ(hover.rcBounds.right, 800);
    EXPECT_EQ(hover.xOffset, 200);
    EXPECT_EQ(hover.unitScale, 0);
}

}  // namespace
}  // namespace vora::visual
