/*
 * Tests for a view that draws the three newest ECG complexes at or before its time offset, each in
 * a 200-pixel slot with the newest at the bottom. Each slot gets a time label and an edge. The
 * fixture gives the view a fixed locale and a UTC offset of 0, so labels come out as "hh:mm:ss"
 * counted from a 10:00:00 start. It fills one track with five fake complexes, and each complex
 * logs its own draws into draws_. Page moves the offset, draws into a 300 by 601 rectangle and
 * returns the device's drawing calls, apart from the complexes' own.
 */
#include "visual/views/ECGAverageView.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QWidget>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/RecordingDc.h"
#include "platform/time/LocalTime.h"
#include "store/TrackUnknown.h"
#include "testing/TestApplication.h"
#include "visual/chart/tests/ChartTrack.h"
#include "visual/chart/tests/FakeEcgComplex.h"
#include "visual/chart/tests/FakeRecording.h"

namespace vora::visual {
namespace {

using testing::FakeEcgComplex;
using testing::FakeRecording;
using vora::gdi::RecordingDc;

// Writes times as "hh:mm:ss" whatever the user's locale.
class FixedLocale : public vora::datetime::DateTimeLocale {
  public:
    // Every date comes out as the same fixed word, so the expected calls only show what LongTime
    // writes.
    std::string Date(const SYSTEMTIME&, vora::datetime::DateForm) const override { return "day"; }
    std::string LongTime(const SYSTEMTIME& t) const override {
        char text[24];
        // Each field is padded to two digits, so 10, 0 and 40 give "10:00:40".
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.wHour, t.wMinute, t.wSecond);
        return text;
    }
};

class ECGAverageViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // view_ is created when the member is initialised, before SetUp runs, so a null result
        // stops the test here.
        ASSERT_TRUE(view_);
        view_->SetLocale(std::make_shared<FixedLocale>());
        // With the UTC offset fixed at 0, start time plus event time gives the same label on any
        // machine. TearDown clears it again.
        datetime::SetUtcOffsetOverride(0);
        recording_ = FakeRecording::CreateObject();
        track_ = store::TrackUnknown::CreateObject();
        // Event times are milliseconds after this start, so the event at 40000 is labelled
        // 10:00:40.
        track_->put_StartTime(testing::ClockDate(10, 0, 0));
        // (time, tqrs): one without a ratio, the last after the offset used below.
        for (auto [t, tqrs] : {std::pair<LONG, int>{10000, 0},
                               {20000, -128},
                               {30000, 10},
                               {40000, 20},
                               {50000, 30}}) {
            // -128 is the lowest int8_t value. The test expects the complex at 20000 that carries
            // it never to be drawn.
            auto c = FakeEcgComplex::CreateObject(static_cast<int8_t>(tqrs), 0, &draws_);
            complexes_.push_back(c);
            track_->AddEvent(t, c->Identity());
        }
        // The test expects the view to find its complexes in the track stored under this name.
        recording_->tracks["ECG Average"] = track_.Get();
    }
    void TearDown() override { datetime::SetUtcOffsetOverride(std::nullopt); }

    std::vector<std::string> Page(LONG offset) {
        view_->put_TimeOffset(offset);
        dc_.ClearLog();
        draws_.clear();
        // The slots fill from the bottom: 601-200 gives 401, then 201, then 1, so row 0 is left
        // above the top slot.
        EXPECT_EQ(view_->Draw(dc_, RECT{0, 0, 300, 601}), S_OK);
        // Each pen, brush or font the view selects into the device must be selected back out
        // before Draw returns.
        EXPECT_TRUE(dc_.SelectionsRestored());
        return dc_.DrawingCalls();
    }

    ComPtr<ECGAverageView> view_ = ECGAverageView::CreateObject();
    ComPtr<FakeRecording> recording_;
    ComPtr<store::TrackUnknown> track_;
    std::vector<ComPtr<FakeEcgComplex>> complexes_;
    std::vector<std::string> draws_;
    RecordingDc dc_;
};

// At 45000 the complexes at or before the offset are at 10000, 20000, 30000 and 40000. Dropping
// the one at 20000 leaves 40000, 30000 and 10000. The expected calls are 1 FillRect plus a TextOut
// and a DrawEdge for each slot, 7 in all. Each label sits 4 pixels in from the slot's right edge
// and 4 below its top.
TEST_F(ECGAverageViewTest, ThreeNewestComplexesAtOrBeforeTheOffsetNewestAtTheBottom) {
    ASSERT_EQ(view_->put_Recording(recording_.Get()), S_OK);
    const auto calls = Page(45000);
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_TRUE(calls[0].starts_with("FillRect(0,0,300,601,")) << calls[0];
    EXPECT_EQ(std::vector<std::string>(calls.begin() + 1, calls.end()),
              (std::vector<std::string>{
                  "TextOut(296,405,\"10:00:40\")",
                  "DrawEdge(0,401,300,601,0x000A,0x000F)",
                  "TextOut(296,205,\"10:00:30\")",
                  "DrawEdge(0,201,300,401,0x000A,0x000F)",
                  "TextOut(296,5,\"10:00:10\")",
                  "DrawEdge(0,1,300,201,0x000A,0x000F)",
              }));
    // Each complex unrotated in its slot, clipped to it; the one without a ratio and the one
    // after the offset take no slot.
    EXPECT_EQ(draws_, (std::vector<std::string>{"Draw(0,401,300,601,) tqrs 20",
                                                "Draw(0,201,300,401,) tqrs 10",
                                                "Draw(0,1,300,201,) tqrs 0"}));
    // complexes_[3] is the complex at 40000. Its clip box while drawing equals the bottom slot.
    EXPECT_EQ(complexes_[3]->clipAtDraw, (RECT{0, 401, 300, 601}));
}

TEST_F(ECGAverageViewTest, BeforeTheFirstComplexOnlyThePaperShows) {
    ASSERT_EQ(view_->put_Recording(recording_.Get()), S_OK);
    // The first complex is at 10000, so at 5000 only the FillRect is drawn.
    EXPECT_EQ(Page(5000).size(), 1u);
    // A complex exactly at the offset counts, giving FillRect, TextOut and DrawEdge.
    EXPECT_EQ(Page(10000).size(), 3u);  // one complex: the bottom slot
    EXPECT_EQ(draws_, std::vector<std::string>{"Draw(0,401,300,601,) tqrs 0"});
}

TEST_F(ECGAverageViewTest, RedrawsWhenTheOffsetCrossesAComplexOrTheRecordingChanges) {
    ASSERT_EQ(view_->put_Recording(recording_.Get()), S_OK);
    const int start = view_->Invalidations();
    view_->put_TimeOffset(31000);
    // 35000 has the same newest complex as 31000, which is the one at 30000, so only the first put
    // counts as a redraw.
    view_->put_TimeOffset(35000);  // between the same two complexes
    EXPECT_EQ(view_->Invalidations(), start + 1);
    // 41000 passes the complex at 40000, so the view invalidates again.
    view_->put_TimeOffset(41000);
    EXPECT_EQ(view_->Invalidations(), start + 2);
    LONG offset = 0;
    EXPECT_EQ(view_->get_TimeOffset(&offset), S_OK);
    EXPECT_EQ(offset, 41000);
    // A recording without complexes shows none of the old one's.
    ASSERT_EQ(view_->put_Recording(FakeRecording::CreateObject().Get()), S_OK);
    // Changing the recording invalidates even though the new one has no track.
    EXPECT_EQ(view_->Invalidations(), start + 3);
    EXPECT_EQ(Page(45000).size(), 1u);
    // A null recording is accepted, and get_Recording then hands back null.
    ASSERT_EQ(view_->put_Recording(nullptr), S_OK);
    ComPtr<IRecording> none;
    EXPECT_EQ(view_->get_Recording(&none), S_OK);
    EXPECT_FALSE(none);
}

TEST_F(ECGAverageViewTest, TheWidgetPaintsThePageOnce) {
    vora::testing::EnsureTestApplication();
    QWidget* widget = nullptr;
    ASSERT_EQ(view_->CreateWidget(nullptr, &widget), S_OK);
    std::unique_ptr<QWidget> owner(widget);
    QWidget* second = nullptr;
    // Only one widget may exist at a time. The refused call leaves its output null.
    EXPECT_EQ(view_->CreateWidget(nullptr, &second), E_UNEXPECTED);
    EXPECT_EQ(second, nullptr);
    ASSERT_EQ(view_->put_Recording(recording_.Get()), S_OK);
    view_->put_TimeOffset(45000);
    widget->resize(120, 300);
    const QImage image = widget->grab().toImage();
    // Paper inside the slots, the sunken edge on their borders (shadow left and top).
    EXPECT_EQ(image.pixelColor(60, 50), QColor(Qt::white));
    // Pixel (0,250) lies on a slot's left border, so the test expects the edge there rather than
    // white paper.
    EXPECT_NE(image.pixelColor(0, 250), QColor(Qt::white));
    owner.reset();
    // Once the first widget is destroyed, a new one can be made.
    EXPECT_EQ(view_->CreateWidget(nullptr, &second), S_OK);
    delete second;
}

TEST_F(ECGAverageViewTest, TheWidgetHoldsItsViewUntilItGoes) {
    vora::testing::EnsureTestApplication();
    QWidget* widget = nullptr;
    {
        ComPtr<ECGAverageView> view = ECGAverageView::CreateObject();
        ASSERT_EQ(view->put_Recording(recording_.Get()), S_OK);
        // The local ComPtr is the only reference the test keeps. It is released when the block
        // ends.
        ASSERT_EQ(view->CreateWidget(nullptr, &widget), S_OK);
    }
    std::unique_ptr<QWidget> owner(widget);
    widget->resize(120, 300);
    // The page paints through the view only it holds now.
    EXPECT_EQ(widget->grab().toImage().pixelColor(60, 50), QColor(Qt::white));
}

}  // namespace
}  // namespace vora::visual
