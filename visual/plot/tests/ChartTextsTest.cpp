// Every text of the whole chart, on screen and on paper, on the recording device context:
// none is cut by an edge of its paper (a cut pause, the start of the data, a page, the top
// and bottom of the chart) and none overprints another. Only the window's own edges, which
// the screen scrolls past, may cut a text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/RecordingDc.h"
#include "platform/time/LocalTime.h"
#include "visual/chart/ChartLayout.h"
#include "visual/chart/tests/FakeEcgComplex.h"
#include "visual/chart/tests/PausedRecording.h"
#include "visual/plot/PlotManager.h"

namespace vora::visual {
namespace {

using vora::gdi::RecordingDc;

constexpr LONG kWidth = 1200;
constexpr LONG kHeight = 600;
constexpr LONG kScale = 2000;  // ms per pixel: 1 cm/min on a 96-dpi screen, about
constexpr LONG kPause = 850000;
constexpr LONG kResume = 1480000;

std::string Describe(const RecordingDc::DrawnText& t) {
    return "\"" + t.text + "\" at " + std::to_string(t.box.left) + "," + std::to_string(t.box.top) +
           "," + std::to_string(t.box.right) + "," + std::to_string(t.box.bottom) + " clip " +
           std::to_string(t.clip.left) + "," + std::to_string(t.clip.top) + "," +
           std::to_string(t.clip.right) + "," + std::to_string(t.clip.bottom);
}

bool Overlap(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

class ChartTextsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        datetime::SetUtcOffsetOverride(0);
        // A pause from 10:14:30 to 10:25:00, which the chart cuts: the slice after it starts
        // on a label column of the uterine activity, halfway between two time labels, where
        // a date stands.
        recording_->tracks["Time Slices"] =
            testing::ByteTrack(testing::ClockDate(10, 0, 20), {{0, 1}, {kPause, 1}, {kResume, 1}})
                .Get();
        // A biphasic grade on every T/QRS value, one each 30 s, so that digits stand at
        // every label column.
        auto ecg = vora::store::TrackUnknown::CreateObject();
        ecg->put_StartTime(testing::ClockDate(10, 0, 20));
        for (LONG t = 0; t <= 2400000; t += 30000) {
            if (t > kPause && t < kResume)
                continue;
            auto complex = testing::FakeEcgComplex::CreateObject(int8_t{20}, int8_t{2}, &draws_);
            ecg->AddEvent(t, complex->Identity());
        }
        recording_->tracks["ECG Average"] = ecg.Get();
    }
    void TearDown() override { datetime::SetUtcOffsetOverride(std::nullopt); }

    ComPtr<PlotManager> LayOut(LayoutTarget target) {
        auto pm = PlotManager::CreateObject();
        LayOutChart(pm.Get(), recording_.Get(), LayoutSettings{hrs30to240, CmPerMinute{1}, 600},
                    target, testing::CreateChartClass);
        return pm;
    }

    // The texts of one paint of the whole rectangle, whose column 0 shows visual position
    // xOffset.
    std::vector<RecordingDc::DrawnText> Texts(PlotManager& pm, bool paper, LONG xOffset) {
        RecordingDc dc(SIZE{kWidth, kHeight}, paper ? 300 : 96, paper);
        SizeInfo si;
        si.rcBounds = {0, 0, kWidth, kHeight};
        si.xOffset = xOffset;
        si.timeScale = kScale;
        pm.pixelHeight(kHeight, &si.unitScale);
        si.autoVerticalScale = 1;
        DrawInfo di;
        di.hdc = &dc;
        di.bPrinter = paper ? 1 : 0;
        EXPECT_EQ(pm.Plot(si, di), S_OK);
        return dc.Texts();
    }

    std::vector<std::string> draws_;
    ComPtr<testing::FakeRecording> recording_ =
        testing::PausedRecording([](LONG) -> SHORT { return 140; });
};

TEST_F(ChartTextsTest, NoTextIsCutByItsPaperOrOverprintsAnother) {
    struct Case {
        const char* name;
        bool paper;
        bool st;
    };
    for (const Case c : {Case{"screen", false, true}, Case{"screen without ST", false, false},
                         Case{"paper", true, true}}) {
        auto pm = LayOut(c.paper ? LayoutTarget::Printout : LayoutTarget::Screen);
        if (!c.paper) {
            for (LONG band : {6, 8, 7})  // as the main plot shows it
                pm->ShowBand(band, VARIANT_FALSE);
        }
        if (!c.st) {  // as the View menu's ST command hides it
            pm->ShowBand(4, VARIANT_FALSE);
            pm->ShowBand(5, VARIANT_FALSE);
            pm->ShowPlottable(Bstr("STEvents"), VARIANT_FALSE);
        }
        // From before the data's start, across the cut pause (the slice after it starts at
        // visual position 530), and past it, with that slice starting at several columns of
        // the window.
        for (LONG xOffset : {-300, -37, 100, 400, 500, 525}) {
            SCOPED_TRACE(::testing::Message() << c.name << ", offset " << xOffset);
            // What shows: an element may draw beyond its range, outside the clip.
            std::vector<RecordingDc::DrawnText> texts;
            for (const auto& t : Texts(*pm, c.paper, xOffset)) {
                if (Overlap(t.box, t.clip))
                    texts.push_back(t);
            }
            bool bp = false, ua = false, date = false;
            for (size_t i = 0; i < texts.size(); ++i) {
                const RECT& box = texts[i].box;
                const RECT& clip = texts[i].clip;
                bp = bp || texts[i].text == "BP";
                ua = ua || texts[i].text == "UA";
                date = date || texts[i].text.find("2024") != std::string::npos;
                const bool window = !c.paper;
                EXPECT_TRUE(box.left >= clip.left || (window && clip.left == 0))
                    << Describe(texts[i]) << " is cut on the left";
                EXPECT_TRUE(box.right <= clip.right || (window && clip.right == kWidth))
                    << Describe(texts[i]) << " is cut on the right";
                EXPECT_TRUE(box.top >= clip.top && box.bottom <= clip.bottom)
                    << Describe(texts[i]) << " is cut at the top or bottom";
                for (size_t j = 0; j < i; ++j) {
                    EXPECT_FALSE(Overlap(box, texts[j].box))
                        << Describe(texts[i]) << " overprints " << Describe(texts[j]);
                }
            }
            EXPECT_EQ(bp, c.st);
            EXPECT_TRUE(ua);
            EXPECT_TRUE(date);
        }
    }
}

}  // namespace
}  // namespace vora::visual
