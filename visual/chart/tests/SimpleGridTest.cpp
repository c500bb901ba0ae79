/*
 * Tests the heart-rate grid's passes on a recording DC: background stripes, grid lines, labels,
 * and the clip that keeps room for the labels. Stripes and lines are pattern blits on screen but
 * fills and pen lines on paper. The fixture sets a 30..240 range in a 210-pixel band, so one pixel
 * per value, lines each minute and half minute at 2000 ms per pixel, labels from 60 to 210 every
 * 30 and five stripes. Pass runs one pass and returns only that pass's drawing calls.
 */
#include "visual/chart/SimpleGrid.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/gdi/RecordingDc.h"
#include "visual/chart/tests/ChartTrack.h"

namespace vora::visual {
namespace {

using vora::gdi::RecordingDc;

// rfind(prefix, 0) == 0 is a starts-with test, so only calls named by the prefix are counted.
int Count(const std::vector<std::string>& calls, const std::string& prefix) {
    return static_cast<int>(std::count_if(
        calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

// The 30-240 bpm heart-rate grid, one pixel per bpm, on a recording that began at 10:00:20.
class SimpleGridTest : public ::testing::Test {
  protected:
    SimpleGridTest() {
        // The track has no events; it only gives the grid a start time of 10:00:20.
        track_ = testing::ByteTrack(testing::ClockDate(10, 0, 20), {});
        grid_->put_XSpacing(60000);
        grid_->put_MaxValue(240);
        grid_->put_MinValue(30);
        grid_->put_LabelMaxValue(210);
        grid_->put_LabelMinValue(60);
        grid_->put_LabelYSpacing(30);
        grid_->put_CaptionYPosition(30);
        grid_->put_YSpacing(30);
        grid_->put_YHalfSpacing(10);
        grid_->put_LabelXSpacing(600000);
        grid_->put_Caption(Bstr("HR"));
        grid_->put_Color(RGB(160, 160, 160));
        for (auto [lo, hi] : {std::pair{30, 80}, {80, 110}, {110, 150}, {150, 180}, {180, 240}})
            grid_->AddStripe(RGB(255, 224, 224), lo, hi);
        grid_->put_Track(track_.Get());
        si_.rcBounds = {0, 0, 300, 210};
        si_.timeScale = 2000;
        si_.unitScale = 222;
        di_.hdc = &dc_;
    }

    std::vector<std::string> Pass(EDrawMode mode, bool printer = false) {
        // The log is cleared first so each pass is judged alone; the grid is expected to draw
        // nothing in the foreground and answer S_FALSE there, and every pass must restore the DC
        // selections it made.
        dc_.ClearLog();
        di_.mode = mode;
        di_.bPrinter = printer ? 1 : 0;
        EXPECT_EQ(grid_->Plot(si_, di_), mode == dmForeground ? S_FALSE : S_OK);
        EXPECT_TRUE(dc_.SelectionsRestored());
        return dc_.DrawingCalls();
    }

    ComPtr<vora::store::TrackByte> track_;
    ComPtr<SimpleGrid> grid_ = SimpleGrid::CreateObject();
    RecordingDc dc_;
    SizeInfo si_;
    DrawInfo di_;
};

TEST_F(SimpleGridTest, StripesOnScreenAndOnPaper) {
    // Stripe 30..80 maps to y 240-80 = 160 down to 210, 51 rows counting both edges; 80..110 maps
    // to y 130 with 31 rows, and so on up to 180..240 at the top.
    EXPECT_EQ(Pass(dmBackground),
              (std::vector<std::string>{
                  "PatBlt(0,160,300,51,0x00F00021)", "PatBlt(0,130,300,31,0x00F00021)",
                  "PatBlt(0,90,300,41,0x00F00021)", "PatBlt(0,60,300,31,0x00F00021)",
                  "PatBlt(0,0,300,61,0x00F00021)"}));
    const auto paper = Pass(dmBackground, true);
    ASSERT_EQ(paper.size(), 5u);
    // On paper the first stripe is a fill over the same 160..210 rows.
    EXPECT_EQ(paper[0].rfind("FillRect(0,160,300,210,", 0), 0u) << paper[0];
}

TEST_F(SimpleGridTest, LinesOnScreenAreStripsAndOnPaperLines) {
    const auto screen = Pass(dmLines);
    // 11 half-minute lines in each of 5 stripes, 20 dotted half steps, 8 value lines, the
    // two edges and 12 minute lines.
    EXPECT_EQ(Count(screen, "PatBlt("), 55 + 20 + 8 + 2 + 12);
    // The first half-minute line is 10:00:30, 10 s after the start, which is 5 pixels at 2000 ms
    // per pixel.
    EXPECT_EQ(screen.front(), "PatBlt(5,160,1,50,0x00F00021)");
    // Lines are not cut at the band's right edge: the last one is at 320 in a band 300 wide.
    EXPECT_EQ(screen.back(), "PatBlt(320,0,1,210,0x00F00021)");
    const auto paper = Pass(dmLines, true);
    EXPECT_EQ(Count(paper, "LineTo("), 55 + 20 + 8 + 2 + 12);
    EXPECT_EQ(paper[0], "MoveTo(5,160)");
    EXPECT_EQ(paper[1], "LineTo(5,210)");
}

TEST_F(SimpleGridTest, LabelsAndTheirRoomInTheClip) {
    // 2400 / 222 pt gives a 14-pixel font; the recording DC's characters are 7 wide.
    const auto labels = Pass(dmLabels);
    // The DC's characters are 7 pixels wide, so a two-letter label is 14 wide.
    EXPECT_EQ(Count(labels, "TextOut("), 3 * 7);
    // Value 60 sits at y 240-60 = 180, so the 14-pixel text spans 173..187, and it stands left of
    // the band, ending 3 pixels before x 0.
    EXPECT_EQ(labels[0], "TextOut(-17,173,\"60\")");
    // The caption is placed at CaptionYPosition 30, which is y 210, so its text starts at 203.
    EXPECT_EQ(labels[6], "TextOut(-17,203,\"HR\")");
    EXPECT_TRUE(Pass(dmClip).empty());
    const auto& log = dc_.Log();
    EXPECT_NE(std::find(log.begin(), log.end(), "ExcludeClipRect(-17,173,-3,187)"), log.end());
}

// At unit scale 401 the font is 2400 / 401, just under 6 points: no labels are drawn and none of
// their room is cut from the clip.
TEST_F(SimpleGridTest, LabelsBelowSixPointsAreLeftOutAndLeaveTheClip) {
    si_.unitScale = 401;
    EXPECT_TRUE(Pass(dmLabels).empty());
    Pass(dmClip);
    EXPECT_EQ(Count(dc_.Log(), "ExcludeClipRect"), 0);
}

TEST_F(SimpleGridTest, ForegroundNoTrackAndNoRangeDrawNothing) {
    EXPECT_TRUE(Pass(dmForeground).empty());
    // A minimum equal to the maximum leaves no range, so the lines pass draws nothing.
    grid_->put_MinValue(240);
    EXPECT_TRUE(Pass(dmLines).empty());
    // A grid with no track and no minimum still answers S_OK for lines but draws nothing.
    auto bare = SimpleGrid::CreateObject();
    bare->put_XSpacing(60000);
    bare->put_YSpacing(30);
    bare->put_MaxValue(240);
    di_.mode = dmLines;
    dc_.ClearLog();
    EXPECT_EQ(bare->Plot(si_, di_), S_OK);
    EXPECT_TRUE(dc_.Log().empty());
    EXPECT_EQ(bare->put_Track(nullptr), E_INVALIDARG);
    LONG l = 0, r = 0;
    EXPECT_EQ(bare->GetExtent(1000, &l, &r), S_FALSE);
    Variant v;
    EXPECT_EQ(bare->Query(si_, di_, 0, 0, &v), S_FALSE);
}

TEST_F(SimpleGridTest, DefaultsAndFlags) {
    auto g = SimpleGrid::CreateObject();
    VARIANT_BOOL flag = 0;
    g->get_ShowLabels(&flag);
    EXPECT_EQ(flag, VARIANT_TRUE);
    // VARIANT_TRUE is -1, so the 1 passed here leaves the flag false.
    g->put_ShowGridlines(1);  // only VARIANT_TRUE sets a flag
    g->get_ShowGridlines(&flag);
    EXPECT_EQ(flag, VARIANT_FALSE);
    Bstr format;
    g->get_LabelFormatString(&format);
    EXPECT_EQ(format.Str(), "%.0f");
    double scale = 0;
    g->get_LabelScale(&scale);
    EXPECT_EQ(scale, 1.0);
    Bstr caption;
    EXPECT_EQ(g->get_Caption(&caption), S_OK);
    // The default caption is a null Bstr answered with S_OK; only a null out pointer is refused.
    EXPECT_TRUE(caption.IsNull());
    EXPECT_EQ(g->get_Caption(nullptr), E_POINTER);
    // A format that would read anything but one double is kept as given but drawn as "%.0f".
    g->put_LabelFormatString(Bstr("%s"));
    g->get_LabelFormatString(&format);
    EXPECT_EQ(format.Str(), "%s");
}

}  // namespace
}  // namespace vora::visual
