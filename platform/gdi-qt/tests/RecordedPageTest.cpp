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

}  // namespace
}  // namespace vora::gdi
