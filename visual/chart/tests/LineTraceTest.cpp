/*
 * Tests that a line trace draws its byte track only in the foreground pass, scaled either to the
 * track's own 0..254 range or to limits set on the trace, and that the hover reads through the
 * same scale. The fixture builds a track of two events, 30 at 0 ms and 240 at 1000 ms, starting at
 * 10:00, a 100x210 band at 1000 ms per pixel and a recording DC whose logged calls the tests
 * compare.
 */
#include "visual/chart/LineTrace.h"

#include <gtest/gtest.h>

#include "platform/gdi/RecordingDc.h"
#include "visual/chart/tests/ChartTrack.h"

namespace vora::visual {
namespace {

using vora::gdi::RecordingDc;

class LineTraceTest : public ::testing::Test {
  protected:
    LineTraceTest() {
        // At 1000 ms per pixel the two events fall on columns 0 and 1.
        track_ = testing::ByteTrack(testing::ClockDate(10, 0, 0), {{0, 30}, {1000, 240}});
        track_->put_Name(Bstr("FECG"));
        // The pen-up value 255 lies just above the 0..254 range.
        track_->put_PenUpValue(255);
        track_->put_MinValue(0);
        track_->put_MaxValue(254);
        si_.rcBounds = {0, 0, 100, 210};
        si_.timeScale = 1000;
        si_.autoVerticalScale = 1;
        di_.hdc = &dc_;
        di_.mode = dmForeground;
    }

    ComPtr<vora::store::TrackByte> track_;
    ComPtr<LineTrace> trace_ = LineTrace::CreateObject();
    RecordingDc dc_;
    SizeInfo si_;
    DrawInfo di_;
};

// With AutoScale off and limits 30..240 the 210-pixel band holds 210 values, one pixel each: 30
// lands on the bottom edge y 210 and 240 on the top edge y 0.
TEST_F(LineTraceTest, OwnRangePutsItsLimitsOnTheBandEdges) {
    trace_->put_Track(track_.Get());
    trace_->put_AutoScale(VARIANT_FALSE);
    trace_->put_MinValue(30);
    trace_->put_MaxValue(240);
    ASSERT_EQ(trace_->Plot(si_, di_), S_OK);
    EXPECT_EQ(dc_.DrawingCalls(),
              (std::vector<std::string>{"MoveTo(0,210)", "MoveTo(0,210)", "LineTo(1,0)"}));
    // The hover reads the same scale: row 0 is 240.
    Variant v;
    // Column 1 is 1000 ms, where the value is 240, and row 0 is the top of the band.
    EXPECT_EQ(trace_->Query(si_, di_, 1, 0, &v), S_OK);
    EXPECT_EQ(v.bstrVal().Str(), "FECG: 240");
}

TEST_F(LineTraceTest, TrackScaleColourPenAndSymbols) {
    trace_->put_Track(track_.Get());
    trace_->put_Color(RGB(48, 48, 208));
    trace_->put_Symbol(1);  // not VARIANT_TRUE: no symbols
    ASSERT_EQ(trace_->Plot(si_, di_), S_OK);
    EXPECT_EQ(dc_.DrawingCalls()[0], "MoveTo(0,186)");  // 30 of 0..254
    const auto& log = dc_.Log();
    EXPECT_NE(std::find_if(log.begin(), log.end(),
                           [](const std::string& c) {
                               // The pen is cosmetic, solid and one wide in the colour set above,
                               // RGB(48,48,208) written as #3030D0.
                               return c.find("SelectPen(pen(cosmetic,solid,1,#3030D0") == 0;
                           }),
              log.end());
    dc_.ClearLog();
    trace_->put_Symbol(VARIANT_TRUE);
    trace_->Plot(si_, di_);
    // With symbols on, the first point (0,186) gets an ellipse 3 pixels out on each side.
    EXPECT_EQ(dc_.DrawingCalls()[0], "Ellipse(-3,183,3,189)");
}

// A new trace has pen width 1; without a track Plot and GetExtent both answer S_FALSE, and a null
// track is refused. Once a track is set, GetExtent answers S_OK with right edge 1 while a lines
// pass still draws nothing.
TEST_F(LineTraceTest, WithoutATrackOrOutsideTheForegroundNothingHappens) {
    LONG width = 0;
    trace_->get_PenWidth(&width);
    EXPECT_EQ(width, 1);
    EXPECT_EQ(trace_->Plot(si_, di_), S_FALSE);
    LONG l = 0, r = 0;
    EXPECT_EQ(trace_->GetExtent(1000, &l, &r), S_FALSE);
    EXPECT_EQ(trace_->put_Track(nullptr), E_INVALIDARG);
    trace_->put_Track(track_.Get());
    di_.mode = dmLines;
    EXPECT_EQ(trace_->Plot(si_, di_), S_FALSE);
    EXPECT_EQ(trace_->GetExtent(1000, &l, &r), S_OK);
    EXPECT_EQ(r, 1);
    EXPECT_TRUE(dc_.Log().empty());
}

}  // namespace
}  // namespace vora::visual
