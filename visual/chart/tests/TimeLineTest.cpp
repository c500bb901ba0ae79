/*
 * Tests for the TimeLine band. A byte track starts at 10:00:00 on the clock, the locale is fixed
 * so that labels are unpadded plain numbers, and the band is 1000 columns at 2000 ms per pixel.
 * The tests check the text calls of one foreground paint, the extent, the hover text, and how a
 * line without a track behaves.
 */
#include "visual/chart/TimeLine.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/gdi/RecordingDc.h"
#include "visual/chart/tests/ChartTrack.h"

namespace vora::visual {
namespace {

using vora::gdi::RecordingDc;

// Dates as "d.m.yyyy" and times as "h:m:s", so the tests do not hang on the user's locale.
class PlainLocale : public vora::datetime::DateTimeLocale {
  public:
    std::string Date(const SYSTEMTIME& t, vora::datetime::DateForm) const override {
        return std::to_string(t.wDay) + "." + std::to_string(t.wMonth) + "." +
               std::to_string(t.wYear);
    }
    std::string LongTime(const SYSTEMTIME& t) const override {
        return std::to_string(t.wHour) + ":" + std::to_string(t.wMinute) + ":" +
               std::to_string(t.wSecond);
    }
};

class TimeLineTest : public ::testing::Test {
  protected:
    TimeLineTest() {
        // A one-sample byte track whose clock starts at 10:00:00.
        track_ = testing::ByteTrack(testing::ClockDate(10, 0, 0), {{0, 1}});
        line_->SetLocale(std::make_shared<PlainLocale>());
        // The locale is set before the track, so any text the line derives already uses the plain
        // forms.
        line_->put_Track(track_.Get());
        si_.rcBounds = {0, 0, 1000, 16};
        // Ten minutes is 600000 ms, or 300 columns, so labels fall at 0, 300, 600, 900 and at
        // 1200, beyond the right edge.
        si_.timeScale = 2000;
        di_.hdc = &dc_;
        di_.mode = dmForeground;
    }

    ComPtr<vora::store::TrackByte> track_;
    ComPtr<TimeLine> line_ = TimeLine::CreateObject();
    RecordingDc dc_;
    SizeInfo si_;
    DrawInfo di_;
};

TEST_F(TimeLineTest, ClockLabelsAndDatesInTheBand) {
    ASSERT_EQ(line_->Plot(si_, di_), S_OK);
    // A 16-pixel band gets 9 pt text (12 pixels), centred on its row.
    EXPECT_EQ(dc_.DrawingCalls(),
              (std::vector<std::string>{"TextOut(0,2,\"10:00\")", "TextOut(300,2,\"10:10\")",
                                        "TextOut(600,2,\"10:20\")", "TextOut(900,2,\"10:30\")",
                                        "TextOut(1200,2,\"10:40\")", "TextOut(150,2,\"5.3.2024\")",
                                        "TextOut(750,2,\"5.3.2024\")"}));
    // The paint must put back the font it selected and leave the text alignment at left and top.
    EXPECT_TRUE(dc_.SelectionsRestored());
    EXPECT_EQ(dc_.TextAlign(), TA_LEFT | TA_TOP);
}

TEST_F(TimeLineTest, OnlyTheForegroundPassDraws) {
    // The labels pass draws nothing for this band.
    di_.mode = dmLabels;
    EXPECT_EQ(line_->Plot(si_, di_), S_FALSE);
    EXPECT_TRUE(dc_.Log().empty());
}

TEST_F(TimeLineTest, ExtentAndHover) {
    LONG left = 0, right = 1;
    ASSERT_EQ(line_->GetExtent(2000, &left, &right), S_OK);
    // At 2000 ms per pixel the extent reaches 30 columns to the left of zero and ends at column 0.
    EXPECT_EQ(left, -30);
    EXPECT_EQ(right, 0);
    Variant v;
    // Column 45 is 45 × 2000 = 90000 ms, that is 1 min 30 s after 10:00:00, which the plain locale
    // writes as 10:1:30.
    ASSERT_EQ(line_->Query(si_, di_, 45, 3, &v), S_OK);
    EXPECT_EQ(v.bstrVal().Str(), "5.3.2024 10:1:30");
}

TEST(TimeLineWithoutTrack, DrawsNothingAndAnswersNothing) {
    auto line = TimeLine::CreateObject();
    RecordingDc dc;
    SizeInfo si;
    si.rcBounds = {0, 0, 100, 16};
    si.timeScale = 2000;
    DrawInfo di;
    di.hdc = &dc;
    di.mode = dmForeground;
    // Without a track every call answers S_FALSE rather than failing, and no DC call is made.
    EXPECT_EQ(line->Plot(si, di), S_FALSE);
    LONG l = 0, r = 0;
    EXPECT_EQ(line->GetExtent(2000, &l, &r), S_FALSE);
    Variant v;
    EXPECT_EQ(line->Query(si, di, 0, 0, &v), S_FALSE);
    // A null track is refused rather than taken as removing the track.
    EXPECT_EQ(line->put_Track(nullptr), E_INVALIDARG);
    EXPECT_TRUE(dc.Log().empty());
}

}  // namespace
}  // namespace vora::visual
