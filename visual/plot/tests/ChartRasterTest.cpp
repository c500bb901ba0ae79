// The whole chart painted into an image through the layout, as a plot paints it: scrolling
// by a few pixels and painting the strip that comes into view gives the same picture as
// painting it all, and the paper, curves and cut pause come out in their colours.
#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

#include "platform/gdi-qt/QPainterDc.h"
#include "testing/TestGuiApplication.h"
#include "visual/chart/ChartLayout.h"
#include "visual/chart/tests/PausedRecording.h"
#include "visual/plot/PlotManager.h"

namespace vora::visual {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 400;
constexpr LONG kScale = 2000;  // ms per pixel

class ChartRasterTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { vora::testing::EnsureTestGuiApplication(); }

    ChartRasterTest() {
        LayOutChart(pm_.Get(), recording_.Get(), LayoutSettings{hrs30to240, CmPerMinute{1}, 600},
                    LayoutTarget::Screen, testing::CreateChartClass);
        for (LONG band : {6, 8, 7})  // as the main plot shows it
            pm_->ShowBand(band, VARIANT_FALSE);
        pm_->pixelHeight(kHeight, &units_);
    }

    // Paints the columns [left, right) of the chart whose column 0 shows visual position
    // xOffset.
    void Paint(QImage& image, LONG xOffset, LONG left = 0, LONG right = kWidth) {
        QPainter painter(&image);
        vora::gdi::QPainterDc dc(painter);
        SizeInfo si;
        si.rcBounds = {left, 0, right, kHeight};
        si.xOffset = xOffset;
        si.timeScale = kScale;
        si.unitScale = units_;
        si.autoVerticalScale = 1;
        DrawInfo di;
        di.hdc = &dc;
        ASSERT_EQ(pm_->Plot(si, di), S_OK);
    }

    static QImage Blank() {
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    }

    ComPtr<testing::FakeRecording> recording_ =
        testing::PausedRecording([](LONG) -> SHORT { return 150; });
    ComPtr<PlotManager> pm_ = PlotManager::CreateObject();
    LONG units_ = 0;
};

TEST_F(ChartRasterTest, ScrollingAndPaintingTheExposedStripEqualsAFullPaint) {
    for (LONG offset : {-100, 300, 600}) {
        for (LONG d : {1, 37, 200}) {
            SCOPED_TRACE("offset " + std::to_string(offset) + " scroll " + std::to_string(d));
            QImage full = Blank();
            Paint(full, offset);
            QImage scrolled = Blank();
            Paint(scrolled, offset - d);
            {
                QPainter painter(&scrolled);
                painter.drawImage(0, 0, scrolled.copy(d, 0, kWidth - d, kHeight));
                painter.fillRect(kWidth - d, 0, d, kHeight, Qt::white);  // the exposed strip
            }
            Paint(scrolled, offset, kWidth - d, kWidth);
            if (scrolled != full) {
                for (int y = 0; y < kHeight; ++y) {
                    for (int x = 0; x < kWidth; ++x) {
                        ASSERT_EQ(scrolled.pixel(x, y), full.pixel(x, y))
                            << "first difference at (" << x << "," << y << ")";
                    }
                }
            }
        }
    }
}

TEST_F(ChartRasterTest, PaperCurveCutAndDataStartInTheirColours) {
    QImage image = Blank();
    Paint(image, -100);
    // Visual positions: the data begin 15 columns before scaled time 0 (the time line's
    // extent), scaled time s of the first slice lies at column s + 125, the cut pause at
    // columns 655 to 745. In the heart-rate band (rows 16 to 222) row 105 shows 150 bpm and
    // row 159 lies between the 90 and 100 bpm lines.
    struct Probe {
        const char* what;
        int x, y;
        QRgb colour;
    };
    const Probe probes[] = {
        {"on the curve", 175, 105, qRgb(0, 0, 0)},
        {"on the 10:01:00 minute line", 145, 159, qRgb(160, 160, 160)},
        {"inside the light yellow stripe", 150, 159, qRgb(255, 255, 208)},
        {"inside the light pink stripe", 150, 200, qRgb(255, 224, 224)},
        {"inside the cut pause", 700, 159, qRgb(255, 255, 255)},
        {"on the marker before the cut", 655, 159, qRgb(0, 0, 0)},
        // The slice after the cut starts on a whole minute, whose line covers that marker.
        {"on the first minute after the cut", 745, 159, qRgb(160, 160, 160)},
        {"left of the data start", 50, 159, qRgb(255, 255, 255)},
        // The pause starts at column 625 and ends at 770, inside the whole minutes the
        // slices show: the curve stops and resumes there instead of joining across, and
        // only the 150 bpm line is left in between.
        {"before the pause, the curve", 620, 105, qRgb(0, 0, 0)},
        {"between the pause start and the cut", 640, 105, qRgb(160, 160, 160)},
        {"between the cut and the pause end", 757, 105, qRgb(160, 160, 160)},
        {"after the pause, the curve", 775, 105, qRgb(0, 0, 0)},
        {"on the data-start marker", 84, 159, qRgb(0, 0, 0)},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(QColor(image.pixel(p.x, p.y)), QColor(p.colour))
            << p.what << " (" << p.x << "," << p.y << ")";
    }
}

}  // namespace
}  // namespace vora::visual
