/*
 * Tests for the Qt device context and Qt font realisation. Each drawing test runs a lambda through
 * Paint, which returns the canvas as a QImage, and then checks single pixels or the InkBox of
 * everything drawn. The font tests cover face substitution, negative em heights, positive cell
 * heights and clamping of an extreme height. The drawing tests cover the platform's conventions:
 * the end pixel of a line and the right and bottom edges of a shape are left out, clipping holds,
 * huge coordinates still draw, wide pens reach their full width, and small ellipses match Qt's own
 * drawEllipse pixel for pixel.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <cstdio>
#include <optional>

#include "platform/gdi-qt/QtFont.h"
#include "platform/gdi-qt/tests/GdiQtTesting.h"
#include "platform/gdi/TextLayout.h"

namespace vora::gdi {
namespace {

using testing::EnsureApplication;
using testing::InkBox;
using testing::kCanvas;
using testing::Paint;
using testing::Pixel;

TEST(QtFont, NamedFacesDrawInTheirInstalledFace) {
    EnsureApplication();
    // The second name of each pair is the family QFontInfo reports for the realised font, so these
    // checks pass only where those families are installed.
    const std::pair<const char*, const char*> faces[] = {{"Arial", "Liberation Sans"},
                                                         {"Helvetica", "Liberation Sans"},
                                                         {"MS Sans Serif", "Liberation Sans"},
                                                         {"Verdana", "DejaVu Sans"}};
    for (auto [requested, installed] : faces)
        EXPECT_EQ(QFontInfo(RealiseFont(FontDesc{.face = requested})).family(), installed)
            << requested;
}

TEST(QtFont, CellHeightsAndEmHeights) {
    EnsureApplication();
    // A negative height is the em height in pixels, so -13 gives a pixel size of 13.
    EXPECT_EQ(RealiseFont(FontDesc{.height = -13}).pixelSize(), 13);
    // A positive height is the cell: ascent plus descent.
    QFontMetrics m(RealiseFont(FontDesc{.height = 20, .face = "Verdana"}));
    // A tolerance of one pixel allows for rounding when the cell height is split into ascent and
    // descent.
    EXPECT_NEAR(m.ascent() + m.descent(), 20, 1);
    // A huge negative height is clamped to a pixel size of 32767 rather than overflowing.
    EXPECT_EQ(RealiseFont(FontDesc{.height = -2000000000}).pixelSize(), 32767);
}

// The table of pixel heights for point sizes: the same on a 96, 300 and 600 dpi device.
TEST(QPainterDc, PointSizesBecomeTheSamePixelHeightsOnEveryDevice) {
    // Sizes are in ten-thousandths of a point, paired with their expected em height at 96 dpi:
    // 75000 is 7.5 pt, and 7.5 × 96 / 72 gives 10 px.
    const std::pair<LONG, LONG> sizes[] = {
        {60000, 8}, {75000, 10}, {80000, 11}, {90000, 12}, {100000, 13}};
    std::printf("points  96 dpi  300 dpi  600 dpi\n");
    for (auto [size, pixels] : sizes) {
        std::printf("%6.1f", size / 10000.0);
        // The first device, at 96 dpi, sets the cell height that the 300 and 600 dpi devices must
        // match.
        LONG screenCell = -1;
        for (int dpi : {96, 300, 600}) {
            LONG em = 0, cell = 0, deviceDpi = 0;
            Paint(
                [&](DeviceContext& dc) {
                    deviceDpi = dc.DpiY();
                    SelectedFont f(dc, CreateFont(FontDesc{.height = -PointSizeToPixels(size)}));
                    // The em height is read back from the description of the font the DC actually
                    // selected, with its sign flipped.
                    em = -dc.SelectedFont()->desc.height;
                    cell = dc.GetTextMetrics().height;
                },
                {4, 4}, dpi);
            EXPECT_EQ(deviceDpi, dpi);
            EXPECT_EQ(em, pixels) << size << " at " << dpi;
            if (screenCell < 0)
                screenCell = cell;
            EXPECT_EQ(cell, screenCell) << size << " at " << dpi;
            std::printf("  %3ld px/%2ld", static_cast<long>(em), static_cast<long>(cell));
        }
        std::printf("\n");
    }
}

TEST(QPainterDc, DrawTextWrapsAsTheSharedLayoutSays) {
    const char* text = "Fetal heart rate signal lost for a while";
    const RECT rc{2, 2, 80, 78};
    LONG measured = 0, lineHeight = 0;
    std::vector<TextLine> lines;
    const QImage img = Paint(
        [&](DeviceContext& dc) {
            SelectedFont f(dc, CreateFont(FontDesc{.height = -12}));
            dc.SetBkMode(TRANSPARENT);
            RECT calc = rc;
            // With DT_CALCRECT the call only measures into calc and returns the text height;
            // nothing is drawn.
            measured = dc.DrawText(text, &calc, DT_WORDBREAK | DT_CALCRECT);
            lineHeight = dc.GetTextMetrics().height;
            // The shared layout is run again outside the DC with the DC's own extents and line
            // height, so the DC's wrapping can be compared with it.
            lines = LayoutText(text, rc, DT_WORDBREAK, lineHeight, [&](std::string_view s) {
                        return dc.GetTextExtent(s).cx;
                    }).lines;
            RECT draw = rc;
            // Drawing must return the same height as measuring, or the measured rectangle would
            // not fit the drawn text.
            EXPECT_EQ(dc.DrawText(text, &draw, DT_WORDBREAK), measured);
        },
        {82, 80});
    ASSERT_GE(lines.size(), 3u);
    // The height is the line count times the cell height; for example, three lines of a 15-pixel
    // cell must measure 45.
    EXPECT_EQ(measured, static_cast<LONG>(lines.size()) * lineHeight);
    const QRect ink = InkBox(img);
    EXPECT_GE(ink.top(), 2);
    EXPECT_LT(ink.bottom(), 2 + measured);
    // RECT right edges are exclusive, so wrapped ink must stay left of x = 80.
    EXPECT_LT(ink.right(), 80);
}

// The rectangle is 10 pixels wide (x 2 to 12), far narrower than "WWWW" at 14 px. Clipped, the ink
// stops before x = 12; with DT_NOCLIP it must run on to at least x = 20.
TEST(QPainterDc, DrawTextClipsToItsRectangleUnlessAskedNotTo) {
    auto draw = [](UINT format) {
        return InkBox(Paint([format](DeviceContext& dc) {
            SelectedFont f(dc, CreateFont(FontDesc{.height = -14}));
            RECT rc{2, 2, 12, 30};
            dc.DrawText("WWWW", &rc, format);
        }));
    };
    EXPECT_LT(draw(DT_SINGLELINE).right(), 12);
    EXPECT_GE(draw(DT_SINGLELINE | DT_NOCLIP).right(), 20);
}

TEST(QPainterDc, LinesAcrossTheWholeCoordinateRangeDrawOnlyTheirVisiblePart) {
    const QImage img = Paint([](DeviceContext& dc) {
        // The endpoints are about two billion pixels off the canvas, yet the part of each line
        // that falls on the canvas must still be drawn.
        dc.MoveTo(-2000000000, 10);
        dc.LineTo(2000000000, 10);
        dc.MoveTo(-2000000000, -2000000000);
        dc.LineTo(2000000000, 2000000000);
    });
    EXPECT_EQ(Pixel(img, 0, 10), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(img, 39, 10), RGB(0, 0, 0));
    // The diagonal runs at slope 1, so (20,20) must be inked and (21,20) left blank; this proves
    // the huge endpoints did not bend its angle.
    EXPECT_EQ(Pixel(img, 20, 20), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(img, 21, 20), kCanvas);
}

TEST(QPainterDc, AnEmptyClipDrawsNothing) {
    const QImage img = Paint([](DeviceContext& dc) {
        // None of the fill, line or text below reaches into this rectangle, so the canvas must
        // stay untouched and InkBox must be null.
        dc.IntersectClipRect({50, 50, 60, 60});
        dc.FillRect({0, 0, 40, 40}, StockBrush(StockBrushId::Black));
        dc.MoveTo(0, 0);
        dc.LineTo(40, 40);
        dc.TextOut(0, 0, "H");
    });
    EXPECT_TRUE(InkBox(img).isNull());
}

TEST(QPainterDc, ShapesLeaveOutTheirRightAndBottomEdges) {
    const QImage img = Paint([](DeviceContext& dc) {
        SelectedBrush b(dc, StockBrush(StockBrushId::Gray));
        // The default black pen outlines the shape and the gray brush fills it. Columns 2 to 11
        // and rows 2 to 7 are covered, so (11,7) is border and column 12 stays blank.
        dc.Rectangle(2, 2, 12, 8);
        Region r(RECT{20, 2, 30, 12});
        // A 1 × 1 frame around the region 20..30 by 2..12 inks its outer ring, (20,2) through
        // (29,11), and leaves the inside, such as (25,5), blank.
        dc.FrameRgn(r, StockBrush(StockBrushId::Gray), 1, 1);
        // With a null pen the ellipse has only its fill, so its centre is gray and x = 12, its
        // exclusive right edge, is blank.
        SelectedPen p(dc, StockPen(StockPenId::Null));
        dc.Ellipse(2, 20, 12, 30);
    });
    EXPECT_EQ(Pixel(img, 2, 2), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(img, 11, 7), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(img, 5, 5), RGB(128, 128, 128));
    EXPECT_EQ(Pixel(img, 12, 5), kCanvas);
    EXPECT_EQ(Pixel(img, 20, 2), RGB(128, 128, 128));
    EXPECT_EQ(Pixel(img, 29, 11), RGB(128, 128, 128));
    EXPECT_EQ(Pixel(img, 25, 5), kCanvas);
    EXPECT_EQ(Pixel(img, 7, 25), RGB(128, 128, 128));
    EXPECT_EQ(Pixel(img, 12, 25), kCanvas);
}

TEST(QPainterDc, WideRoundPensCoverTheirWidthAndEnds) {
    const QImage img = Paint([](DeviceContext& dc) {
        SelectedPen p(dc, CreatePen(PenDesc{.type = PenType::Geometric,
                                            .width = 5,
                                            .color = RGB(0, 0, 255),
                                            .roundEnds = true}));
        dc.MoveTo(10, 20);
        dc.LineTo(30, 20);
    });
    const QRect ink = InkBox(img);
    // A 5-wide pen spreads 2 pixels each side of y = 20, giving rows 18 to 22. Round ends add 2
    // pixels beyond x = 10 and x = 30, giving columns 8 to 32. A tolerance of one pixel allows for
    // antialiasing or rounding.
    EXPECT_NEAR(ink.top(), 18, 1);
    EXPECT_NEAR(ink.bottom(), 22, 1);
    EXPECT_NEAR(ink.left(), 8, 1);
    EXPECT_NEAR(ink.right(), 32, 1);
}

// Small ellipses are copied from one drawn once; every one must still put down exactly the
// pixels Qt draws for that ellipse at that place, whatever the pen, fill, size, position
// and clip (a rectangle with a hole cut out).
TEST(QPainterDc, SmallEllipsesDrawTheSamePixelsAsQtDrawsThem) {
    // Pairs a pen with an optional fill colour; no fill means a null brush.
    struct Ink {
        PenDesc pen;
        std::optional<COLORREF> fill;
    };
    const Ink inks[] = {
        {PenDesc{.color = RGB(200, 0, 0)}, std::nullopt},
        {PenDesc{.type = PenType::Geometric, .width = 2, .color = RGB(0, 90, 0)}, std::nullopt},
        {PenDesc{.type = PenType::Geometric, .width = 5, .color = RGB(0, 0, 0)}, RGB(255, 255, 0)},
        {PenDesc{.style = PenStyle::Null}, RGB(0, 0, 160)},
        {PenDesc{.color = RGB(10, 20, 30)}, RGB(250, 250, 250)},
    };
    // The clip region is 52 × 50 at (4,3), with a 6 × 9 hole at (20,20). The positions below are
    // chosen so that (2,1) crosses the clip's top-left corner, (50,47) its bottom-right corner and
    // (21,18) the hole.
    const QRect clip(4, 3, 52, 50), hole(20, 20, 6, 9);
    for (const Ink& ink : inks)
        for (int w : {1, 2, 3, 4, 7, 16, 33})
            for (int h : {1, 2, 3, 5, 12})
                for (QPoint at : {QPoint(10, 10), QPoint(2, 1), QPoint(50, 47), QPoint(21, 18)}) {
                    const QRect r(at, QSize(w, h));
                    const QImage viaDc = Paint(
                        [&](DeviceContext& dc) {
                            // QRect::right() is left + width - 1, so +1 turns the clip into an
                            // exclusive RECT: {4, 3, 56, 53}.
                            dc.IntersectClipRect(
                                {clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1});
                            dc.ExcludeClipRect(
                                {hole.left(), hole.top(), hole.right() + 1, hole.bottom() + 1});
                            SelectedPen p(dc, CreatePen(ink.pen));
                            SelectedBrush b(dc, ink.fill ? CreateSolidBrush(*ink.fill)
                                                         : CreateBrush({BrushStyle::Null}));
                            // A 7-wide ellipse at x = 10 becomes left 10 and exclusive right 17.
                            dc.Ellipse(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
                        },
                        {64, 64});
                    QImage direct(64, 64, QImage::Format_RGB32);
                    direct.fill(QColor(GetRValue(kCanvas), GetGValue(kCanvas), GetBValue(kCanvas)));
                    QPainter painter(&direct);
                    painter.setClipRegion(QRegion(clip) - QRegion(hole));
                    const QColor penColour(GetRValue(ink.pen.color), GetGValue(ink.pen.color),
                                           GetBValue(ink.pen.color));
                    // A cosmetic pen becomes a Qt pen of width 0, which Qt draws one pixel wide
                    // whatever the transform; a geometric pen keeps its width.
                    painter.setPen(ink.pen.style == PenStyle::Null
                                       ? QPen(Qt::NoPen)
                                       : QPen(penColour, ink.pen.type == PenType::Cosmetic
                                                             ? 0
                                                             : ink.pen.width));
                    painter.setBrush(ink.fill
                                         ? QBrush(QColor(GetRValue(*ink.fill), GetGValue(*ink.fill),
                                                         GetBValue(*ink.fill)))
                                         : QBrush(Qt::NoBrush));
                    // Shrinking the rectangle by one pixel on the right and bottom is the Qt call
                    // that matches the platform's exclusive edges; a 7 × 12 box is passed to Qt as
                    // 6 × 11.
                    painter.drawEllipse(r.adjusted(0, 0, -1, -1));
                    painter.end();
                    // ASSERT stops at the first of the 700 cases (5 × 7 × 5 × 4) that differs and
                    // names that case.
                    ASSERT_EQ(viaDc, direct) << w << "x" << h << " at " << at.x() << "," << at.y()
                                             << " pen width " << ink.pen.width;
                }
}

}  // namespace
}  // namespace vora::gdi
