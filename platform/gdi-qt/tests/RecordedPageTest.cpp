#include "platform/gdi-qt/RecordedPage.h"

#include <gtest/gtest.h>

#include "platform/gdi-qt/tests/GdiQtTesting.h"

namespace vora::gdi {
namespace {

using testing::EnsureApplication;
using testing::InkBox;
using testing::Paint;

// Something of every kind the printout draws: fills, thin and wide lines, a patterned
// rectangle, a clipped ellipse, plain and wrapped text. (A wide slanted line can differ in
// a few edge pixels: Qt strokes it through the picture's resolution scaling.)
void DrawSample(DeviceContext& dc) {
    dc.FillRect({4, 4, 190, 110}, StockBrush(StockBrushId::White));
    dc.MoveTo(10, 10);
    dc.LineTo(180, 60);
    {
        SelectedPen pen(dc, CreatePen(PenDesc{
                                .type = PenType::Geometric, .width = 3, .color = RGB(200, 0, 0)}));
        const POINT corner[] = {{10, 100}, {100, 100}, {100, 20}};
        dc.Polyline(corner);
    }
    {
        SelectedBrush hatch(
            dc, CreateBrush(BrushDesc{
                    BrushStyle::Pattern, 0, {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}}));
        dc.SetTextColor(RGB(0, 0, 160));
        dc.Rectangle(120, 70, 180, 105);
        dc.SetTextColor(RGB(0, 0, 0));
    }
    {
        DcStateSaver state(dc);
        dc.IntersectClipRect({20, 20, 70, 50});
        dc.Ellipse(10, 10, 90, 70);
    }
    SelectedFont font(dc, CreateFont(FontDesc{.height = -13, .face = "Arial"}));
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(12, 80, "09:41 Event log");
    RECT rc{110, 12, 185, 60};
    dc.DrawText("Maternal heart rate recorded", &rc, DT_WORDBREAK);
}

TEST(RecordedPage, ReplayedAtItsOwnSizeEqualsDrawingDirectly) {
    const SIZE size{200, 120};
    const QImage direct = Paint(DrawSample, {size.cx, size.cy}, 300);

    const RecordedPage page = RecordedPage::Record(size, 300, 300, [&](DeviceContext& dc) {
        EXPECT_EQ(dc.DeviceSize().cx, size.cx);
        EXPECT_EQ(dc.DpiY(), 300);
        EXPECT_TRUE(dc.IsPrinter());
        DrawSample(dc);
    });
    QImage out = Paint([](DeviceContext&) {}, {size.cx, size.cy}, 300);  // the bare canvas
    {
        QPainter painter(&out);
        page.Replay(painter, QRectF(0, 0, size.cx, size.cy));
    }
    ASSERT_EQ(out.size(), direct.size());
    int differing = 0;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            differing += out.pixel(x, y) != direct.pixel(x, y);
    EXPECT_EQ(differing, 0);
}

TEST(RecordedPage, ReplayMapsTheWholePageOntoTheTarget) {
    // A page at 600 dpi shown in a preview rectangle a tenth of its size.
    EnsureApplication();
    const SIZE size{2000, 1000};
    const RecordedPage page = RecordedPage::Record(size, 600, 600, [&](DeviceContext& dc) {
        dc.FillRect({1000, 500, 2000, 1000}, StockBrush(StockBrushId::Black));
    });
    QImage out = Paint([](DeviceContext&) {}, {240, 140});
    {
        QPainter painter(&out);
        page.Replay(painter, QRectF(20, 20, 200, 100));
    }
    EXPECT_EQ(InkBox(out), QRect(120, 70, 100, 50));
    EXPECT_EQ(page.Size().cx, 2000);
}

// A page at 1200 dpi shown at a twelfth of its size, where one dot is a twelfth of a pixel:
// its one-dot lines, frames, single dots and patterned lines still show, one pixel wide, the
// way a PDF rasteriser shows the printed page, patterns in their mean colour.
TEST(RecordedPage, OneDotLinesStayAPixelWideWhenScaledDown) {
    EnsureApplication();
    const RecordedPage page = RecordedPage::Record({1200, 600}, 1200, 1200, [](DeviceContext& dc) {
        dc.MoveTo(0, 120);
        dc.LineTo(1200, 120);
        dc.MoveTo(120, 240);
        dc.LineTo(480, 600);
        SelectedBrush none(dc, StockBrush(StockBrushId::Null));
        dc.Rectangle(600, 0, 1200, 600);
        dc.FillRect({900, 480, 901, 481}, StockBrush(StockBrushId::Black));
        SelectedBrush dots(
            dc, CreateBrush(BrushDesc{
                    BrushStyle::Pattern, 0, {0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88}}));
        dc.PatBlt(0, 360, 600, 1, PATCOPY);
    });
    QImage out(100, 50, QImage::Format_RGB32);
    out.fill(Qt::white);
    {
        QPainter painter(&out);
        page.Replay(painter, QRectF(0, 0, 100, 50));
    }
    const struct {
        const char* what;
        QPoint at;
        int darkest, lightest;
    } probes[] = {{"line across", {30, 10}, 0, 0},       {"slanted line", {25, 35}, 0, 0},
                  {"frame's left edge", {50, 30}, 0, 0}, {"frame's right edge", {99, 30}, 0, 0},
                  {"frame's bottom", {75, 49}, 0, 0},    {"single dot", {75, 40}, 0, 0},
                  {"dotted line", {20, 30}, 160, 224},   {"paper", {25, 5}, 255, 255}};
    for (const auto& probe : probes) {
        const int grey = qGray(out.pixel(probe.at));
        EXPECT_GE(grey, probe.darkest) << probe.what;
        EXPECT_LE(grey, probe.lightest) << probe.what;
    }
}

}  // namespace
}  // namespace vora::gdi
