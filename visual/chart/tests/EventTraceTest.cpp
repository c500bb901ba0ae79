#include "visual/chart/EventTrace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/time/LocalTime.h"
#include "visual/chart/tests/TraceFixture.h"
#include "visual/render/tests/EventLogFixture.h"

namespace vora::visual {
namespace {

using test::TrackBuilder;

// Two notes close in time, an ST event, a transducer connected later; times in the
// fixture's clock (t = 0 is 14:40).
TrackBuilder NotesLog() {
    TrackBuilder log;
    log.Add(60000, "user", {{"ser", "1"}, {"status", "0"}}, "note A")
        .Add(62000, "user", {{"ser", "2"}, {"status", "0"}}, "<b>B</b>")
        .Add(90000, "biphasic-tqrs", {{"ser", "3"}, {"status", "0"}}, "ST")
        .Transducer(300000, "FECG", {{"FECG", 1}});
    return log;
}

class EventTraceTest : public testing::TraceFixture<EventTrace> {
  protected:
    void SetUp() override {
        datetime::SetUtcOffsetOverride(60);
        ASSERT_TRUE(trace_);
        log_ = NotesLog();
        ASSERT_EQ(trace_->put_Track(log_.Track()), S_OK);
        // 1000 ms per pixel; unit scale 200: 12 points, 16-pixel text (8 pixels a letter
        // on the recording DC).
        si_.rcBounds = {0, 100, 1000, 300};
        si_.timeScale = 1000;
        si_.unitScale = 200;
    }
    void TearDown() override { datetime::SetUtcOffsetOverride(std::nullopt); }

    TrackBuilder log_;
};

TEST_F(EventTraceTest, RowsAreIconsAndTextsStackedWhereTheyOverlap) {
    // "note A" is 48 + 16 pixels wide from column 60, so the note at 62 goes below it; the
    // ST row at 90 joins the column, the transducer at 300 starts a new one.
    EXPECT_EQ(Paint(), (std::vector<std::string>{
                           "DrawImage(60,104,16x16,icon218)",
                           "TextOut(76,104,\"note A\")",
                           "DrawImage(62,120,16x16,icon218)",
                           "TextOut(78,120,\"<b>B</b>\")",
                           "DrawImage(90,136,16x16,icon228)",
                           "TextOut(106,136,\"ST\")",
                           "DrawImage(300,104,16x16,icon221)",
                           "TextOut(316,104,\"FECG connected\")",
                       }));
    // Scrolled: the same rows move left by the offset.
    si_.xOffset = 50;
    EXPECT_EQ(Paint()[0], "DrawImage(10,104,16x16,icon218)");
    // The hover: the rows under the point, time first, as plain text.
    EXPECT_EQ(Hover(70, 110), "14:41 note A");
    EXPECT_EQ(Hover(70, 125), "14:41 <b>B</b>");
    EXPECT_EQ(Hover(70, 104), "-");  // on the top edge: strict
    EXPECT_EQ(Hover(200, 110), "-");
    EXPECT_EQ(Hover(310, 110), "14:45 FECG connected");
}

TEST_F(EventTraceTest, IconsAloneLeaveTheStEventsToTheStTrace) {
    si_.mode = Bstr("no-text");
    EXPECT_EQ(Paint(), (std::vector<std::string>{
                           "DrawImage(60,104,16x16,icon218)",
                           "DrawImage(62,120,16x16,icon218)",
                           "DrawImage(300,104,16x16,icon221)",
                       }));
    EXPECT_EQ(Hover(70, 110), "14:41 note A");
}

TEST_F(EventTraceTest, OnPaperTextsBeginWithTheirTimeAndNoIconIsDrawn) {
    di_.bPrinter = 1;
    si_.unitScale = 100;  // 24 points: no limit on paper (32 pixels)
    const auto calls = Paint();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], "TextOut(60,104,\"14:41 note A\")");
    EXPECT_EQ(calls[1], "TextOut(62,136,\"14:41 <b>B</b>\")");
    // Icons only on paper in mode "no-text" (none there): nothing is printed.
    si_.mode = Bstr("no-text");
    EXPECT_TRUE(Paint().empty());
}

TEST_F(EventTraceTest, ScreenTextStopsAtTwelvePointsAndSmallTextHidesIcons) {
    si_.unitScale = 50;  // 48 points asked, 12 drawn
    EXPECT_EQ(Paint()[1], "TextOut(76,104,\"note A\")");
    si_.unitScale = 4000;  // 0.6 points: 1 pixel, too low for icons
    for (const std::string& call : Paint())
        EXPECT_EQ(call.find("DrawImage"), std::string::npos) << call;
    si_.unitScale = 0;  // no usable size: nothing at all
    dc_.ClearLog();
    EXPECT_EQ(trace_->Plot(si_, di_), S_FALSE);
    EXPECT_TRUE(dc_.DrawingCalls().empty());
}

TEST_F(EventTraceTest, TheRowsAreMadeOnceAndLaidOutAgainPerScaleAndTextMode) {
    const unsigned long before = EventRowSource::TransformsRun("eventtrace");
    Paint();
    Paint();
    si_.mode = Bstr("no-text");
    EXPECT_EQ(Paint().size(), 3u);
    si_.mode = Bstr();
    Paint();
    si_.timeScale = 2000;
    EXPECT_EQ(Paint()[0], "DrawImage(30,104,16x16,icon218)");
    EXPECT_EQ(EventRowSource::TransformsRun("eventtrace") - before, 1u);
}

TEST_F(EventTraceTest, AnotherTrackDropsTheRowsOfTheOldOne) {
    Paint();
    TrackBuilder other;
    other.Add(500000, "user", {{"ser", "9"}, {"status", "0"}}, "other");
    ASSERT_EQ(trace_->put_Track(other.Track()), S_OK);
    EXPECT_EQ(Hover(70, 110), "-");
    EXPECT_EQ(Paint(), (std::vector<std::string>{"DrawImage(500,104,16x16,icon218)",
                                                 "TextOut(516,104,\"other\")"}));
}

TEST_F(EventTraceTest, OnlyTheForegroundPassWithATrackDraws) {
    di_.mode = dmLines;
    EXPECT_EQ(trace_->Plot(si_, di_), S_FALSE);
    di_.mode = dmForeground;
    LONG l = 0, r = 0;
    EXPECT_EQ(trace_->GetExtent(1000, &l, &r), S_FALSE);  // adds nothing to the extent
    EXPECT_EQ(trace_->put_Track(nullptr), E_INVALIDARG);
    EXPECT_EQ(trace_->Plot(si_, di_), S_FALSE);
    EXPECT_EQ(Hover(70, 110), "-");
    ComPtr<ITrack> none;
    EXPECT_EQ(trace_->get_Track(&none), S_OK);
    EXPECT_FALSE(none);
    EXPECT_TRUE(dc_.Log().empty());
}

TEST_F(EventTraceTest, AnEmptyLogDrawsNothing) {
    TrackBuilder empty;
    ASSERT_EQ(trace_->put_Track(empty.Track()), S_OK);
    EXPECT_TRUE(Paint().empty());
    EXPECT_EQ(Hover(70, 110), "-");
}

}  // namespace
}  // namespace vora::visual
