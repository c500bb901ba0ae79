#include "visual/chart/STEventTrace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/time/LocalTime.h"
#include "visual/chart/tests/TraceFixture.h"
#include "visual/render/tests/EventLogFixture.h"

namespace vora::visual {
namespace {

using test::TrackBuilder;

class STEventTraceTest : public testing::TraceFixture<STEventTrace> {
  protected:
    void SetUp() override {
        datetime::SetUtcOffsetOverride(60);
        ASSERT_TRUE(trace_);
        // Two ST events 20 s apart, a note and an invalidated ST event between them.
        log_.Add(500000, "biphasic-tqrs", {{"ser", "1"}, {"status", "0"}}, "BP 2")
            .Add(510000, "user", {{"ser", "2"}, {"status", "0"}}, "note")
            .Add(515000, "baseline-raise", {{"ser", "3"}, {"status", "1"}}, "withdrawn")
            .Add(520000, "episodic-tqrs-raise", {{"ser", "4"}, {"status", "0"}}, "rise");
        ASSERT_EQ(trace_->put_Track(log_.Track()), S_OK);
        // Unit scale 200: 10-point bold caption, 13 pixels high and 6 a letter on the
        // recording DC, so " ST Event " is 60 wide. Band range 160 high: markers 10 below
        // its top.
        si_.rcBounds = {0, 100, 1000, 260};
        si_.timeScale = 1000;
        si_.unitScale = 200;
    }
    void TearDown() override { datetime::SetUtcOffsetOverride(std::nullopt); }

    TrackBuilder log_;
};

TEST_F(STEventTraceTest, BoxesEndAtTheEventAtOneHeightWithoutStacking) {
    ASSERT_EQ(trace_->Plot(si_, di_), S_OK);
    EXPECT_TRUE(dc_.SelectionsRestored());
    EXPECT_EQ(dc_.DrawingCalls(), (std::vector<std::string>{
                                      "Rectangle(439,110,501,123)",
                                      "TextOut(500,110,\" ST Event \")",
                                      "Rectangle(459,110,521,123)",
                                      "TextOut(520,110,\" ST Event \")",
                                  }));
    const auto& log = dc_.Log();
    for (const std::string state :
         {"SetTextColor(#FFFFFF)", "SetTextAlign(2)", "SelectPen(pen(cosmetic,solid,1,#FFFFFF"})
        EXPECT_NE(std::find_if(log.begin(), log.end(),
                               [&](const std::string& call) { return call.starts_with(state); }),
                  log.end())
            << state;
    // The later marker lies over the earlier one: both answer where they overlap.
    EXPECT_EQ(Hover(450, 115), "14:49 BP 2");
    EXPECT_EQ(Hover(490, 115), "14:49 BP 2\r\n14:49 rise");
    EXPECT_EQ(Hover(490, 110), "-");           // on the top edge: strict
    EXPECT_EQ(Hover(500, 115), "14:49 rise");  // the event's own column is outside its box
}

TEST_F(STEventTraceTest, OnPaperTheCaptionGrowsWithoutLimitAtTheSameHeight) {
    di_.bPrinter = 1;
    si_.unitScale = 20;  // 100 points
    ASSERT_EQ(trace_->Plot(si_, di_), S_OK);
    const auto calls = dc_.DrawingCalls();
    ASSERT_EQ(calls.size(), 4u);
    // 662 wide: past the band's left edge, so on paper it moves inside whole.
    EXPECT_EQ(calls[0], "Rectangle(0,110,662,243)");
}

TEST_F(STEventTraceTest, ALogWithoutStEventsDrawsNothing) {
    TrackBuilder notes;
    notes.Add(500000, "user", {{"ser", "1"}, {"status", "0"}}, "note");
    ASSERT_EQ(trace_->put_Track(notes.Track()), S_OK);
    EXPECT_EQ(trace_->Plot(si_, di_), S_OK);
    EXPECT_TRUE(dc_.DrawingCalls().empty());
    EXPECT_EQ(Hover(490, 115), "-");
    di_.mode = dmBackground;
    EXPECT_EQ(trace_->Plot(si_, di_), S_FALSE);
}

}  // namespace
}  // namespace vora::visual
