// The traces painted into an image: the event icons come out in their own colours with
// their transparent corners, the ST caption box is black, a T/QRS mark is drawn with the
// DC's pen.
#include <gtest/gtest.h>
#include <QColor>
#include <QImage>
#include <QPainter>

#include "platform/gdi-qt/QPainterDc.h"
#include "platform/time/LocalTime.h"
#include "store/TrackUnknown.h"
#include "testing/TestGuiApplication.h"
#include "visual/chart/EventTrace.h"
#include "visual/chart/STEventTrace.h"
#include "visual/chart/TQRSTrace.h"
#include "visual/chart/tests/FakeEcgComplex.h"
#include "visual/render/tests/EventLogFixture.h"

namespace vora::visual {
namespace {

class TraceRasterTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { vora::testing::EnsureTestGuiApplication(); }
    void SetUp() override {
        datetime::SetUtcOffsetOverride(0);
        image_.fill(Qt::white);
        log_.Transducer(60000, "FECG", {{"FECG", 1}})
            .Transducer(120000, "US1", {{"US1", 0}})
            .Add(200000, "biphasic-tqrs", {{"ser", "1"}, {"status", "0"}}, "ST");
        si_.rcBounds = {0, 0, 400, 300};
        si_.timeScale = 1000;
        si_.unitScale = 200;
    }
    void TearDown() override { datetime::SetUtcOffsetOverride(std::nullopt); }

    void Paint(IPlottable* trace) {
        QPainter painter(&image_);
        vora::gdi::QPainterDc dc(painter);
        DrawInfo di;
        di.hdc = &dc;
        di.mode = dmForeground;
        ASSERT_EQ(trace->Plot(si_, di), S_OK);
    }
    QColor At(int x, int y) const { return image_.pixelColor(x, y); }

    QImage image_{400, 300, QImage::Format_RGB32};
    test::TrackBuilder log_;
    SizeInfo si_;
};

TEST_F(TraceRasterTest, EventIconsKeepTheirColoursAndTransparentCorners) {
    auto trace = EventTrace::CreateObject();
    ASSERT_EQ(trace->put_Track(log_.Track()), S_OK);
    si_.mode = Bstr("no-text");
    Paint(trace.Get());
    // Connected (green) at column 60, disconnected (red) at 120, both 4 rows down.
    EXPECT_EQ(At(60 + 8, 4 + 8), QColor(30, 150, 50));
    EXPECT_EQ(At(60, 4), QColor(Qt::white));
    EXPECT_EQ(At(120 + 7, 4 + 4), QColor(200, 40, 40));
    // The ST event is left to the ST trace.
    EXPECT_EQ(At(200 + 8, 4 + 8), QColor(Qt::white));
}

TEST_F(TraceRasterTest, StBoxIsBlackUpToTheEventAndAMarkCrossesItsPoint) {
    auto st = STEventTrace::CreateObject();
    ASSERT_EQ(st->put_Track(log_.Track()), S_OK);
    Paint(st.Get());
    // One sixteenth of 300 rows down; the caption's closing blank leaves the box black just
    // left of its white right edge.
    EXPECT_EQ(At(199, 18 + 4), QColor(Qt::black));
    EXPECT_EQ(At(200, 18 + 4), QColor(Qt::white));
    EXPECT_EQ(At(202, 18 + 4), QColor(Qt::white));

    std::vector<std::string> draws;
    auto track = store::TrackUnknown::CreateObject();
    track->AddEvent(300000, testing::FakeEcgComplex::CreateObject(0, 0, &draws)->Identity());
    auto tqrs = TQRSTrace::CreateObject();
    ASSERT_EQ(tqrs->put_Track(track.Get()), S_OK);
    si_.mode = Bstr("TQRS");
    Paint(tqrs.Get());
    EXPECT_EQ(At(300, 200), QColor(Qt::black));  // T/QRS 0: one third above the bottom
    EXPECT_EQ(At(300, 195), QColor(Qt::white));
}

}  // namespace
}  // namespace vora::visual
