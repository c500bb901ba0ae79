// The painter DC in a widget's paint event, on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QWidget>

#include "platform/gdi-qt/QPainterDc.h"
#include "testing/TestApplication.h"

namespace vora::gdi {
namespace {

// Records what the DC reports inside a real paint event so the test can check it after grab().
class LineWidget : public QWidget {
  public:
    SIZE seenSize{};
    LONG seenDpi = 0;
    // Starts true, so the test's EXPECT_FALSE also proves that paintEvent ran and overwrote it.
    bool seenPrinter = true;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The DC wraps the widget's own painter, so its size and dpi come from the widget.
        QPainterDc dc(painter);
        seenSize = dc.DeviceSize();
        seenDpi = dc.DpiY();
        seenPrinter = dc.IsPrinter();
        dc.FillRect({0, 0, 60, 40}, StockBrush(StockBrushId::White));
        dc.MoveTo(5, 10);
        dc.LineTo(25, 10);
    }
};

TEST(WidgetDc, DrawsIntoTheWidgetByTheSameRules) {
    vora::testing::EnsureTestApplication();

    LineWidget w;
    w.resize(60, 40);
    // grab() renders the widget offscreen, which runs paintEvent once.
    const QImage img = w.grab().toImage();
    EXPECT_EQ(w.seenSize, (SIZE{60, 40}));
    EXPECT_EQ(w.seenDpi, w.logicalDpiY());
    EXPECT_FALSE(w.seenPrinter);
    EXPECT_EQ(img.pixelColor(5, 10), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(24, 10), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(25, 10), QColor(Qt::white));  // the end pixel is left out
    // The default pen is one pixel wide, so the row below the line stays white.
    EXPECT_EQ(img.pixelColor(5, 11), QColor(Qt::white));
}

}  // namespace
}  // namespace vora::gdi
