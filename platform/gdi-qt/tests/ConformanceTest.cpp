// The same drawing cases on the recording DC (the calls it logs) and on an image (the
// pixels the painter DC gives), so that what a test reads in a log is what the screen and
// the paper show. With VORA_CONFORMANCE_OUT set, each case also leaves its log and an
// eight-times enlarged picture there.
#include <gtest/gtest.h>

#include <QDir>
#include <cstdlib>
#include <fstream>

#include "platform/gdi-qt/tests/GdiQtTesting.h"
#include "platform/gdi/RecordingDc.h"

namespace vora::gdi {
namespace {

using testing::InkBox;
using testing::kCanvas;
using testing::Paint;
using testing::Pixel;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGrey = RGB(192, 192, 192);

// Columns 0 and 4 inked: the grid's dots along a horizontal line.
BrushPtr DotBrush() {
    // Built once on first use, so every case and both DCs share one brush.
    static const BrushPtr brush = CreateBrush(BrushDesc{
        .style = BrushStyle::Pattern, .pattern = {0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88}});
    return brush;
}

// The printed minor grid lines: light grey and white in a checkerboard.
PenPtr CheckerPen() {
    // Entry i is taken as row i / 8 and column i % 8, and an even sum is grey: i = 9 (row 1,
    // column 1) is grey, i = 1 is white.
    ColourPattern checker{};
    for (size_t i = 0; i < checker.size(); ++i)
        checker[i] = (i / 8 + i % 8) % 2 ? kWhite : kGrey;
    // Width 0 with the colour pattern, made once and shared like the dot brush.
    static const PenPtr pen =
        CreatePen(PenDesc{.type = PenType::Geometric, .width = 0, .pattern = checker});
    return pen;
}

// A negative height asks RealiseFont for that many em pixels, here 14, rather than a cell height;
// each call makes a new font.
FontPtr TextFont(LONG escapement = 0) {
    return CreateFont(FontDesc{.height = -14, .escapement = escapement, .face = "Arial"});
}

// The name titles the test and the kept files, draw runs on both DCs, log is the exact call list
// expected, and pixels checks the painted image.
struct DrawCase {
    const char* name;
    std::function<void(DeviceContext&)> draw;
    std::vector<std::string> log;
    std::function<void(const QImage&)> pixels;
};

// Text "H" at (20, 20) with an alignment; the pixels are checked against the DC's own
// measures of the same text.
DrawCase AlignedText(const char* name, UINT align, const char* alignLog,
                     std::function<void(const QRect& ink, SIZE extent, TextMetrics m)> check) {
    auto draw = [align](DeviceContext& dc) {
        SelectedFont f(dc, TextFont());
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextAlign(align);
        dc.TextOut(20, 20, "H");
    };
    // The log's last entry is the earlier font going back in as f leaves scope.
    return DrawCase{name,
                    draw,
                    {"SelectFont(font(Arial,-14,400))", "SetBkMode(transparent)", alignLog,
                     "TextOut(20,20,\"H\")", "SelectFont(font(System,16,700))"},
                    [draw, check](const QImage& img) {
                        // The measures come from a second paint on a fresh canvas with the same
                        // font at the default 96 dpi, the conditions that drew img.
                        SIZE extent{};
                        TextMetrics metrics{};
                        Paint([&](DeviceContext& dc) {
                            SelectedFont f(dc, TextFont());
                            extent = dc.GetTextExtent("H");
                            metrics = dc.GetTextMetrics();
                        });
                        check(InkBox(img), extent, metrics);
                    }};
}

std::vector<DrawCase> MakeCases() {
    std::vector<DrawCase> cases;
    // LineTo leaves out its end point: the horizontal line inks x 2 to 9, the vertical y 2 to 5,
    // and the diagonal stops at (5, 11), so the ink box spans (2, 2) to (20, 11).
    cases.push_back({"EndPixelLeftOut",
                     [](DeviceContext& dc) {
                         dc.MoveTo(2, 5);
                         dc.LineTo(10, 5);
                         dc.MoveTo(20, 2);
                         dc.LineTo(20, 6);
                         dc.MoveTo(2, 8);
                         dc.LineTo(6, 12);
                     },
                     {"MoveTo(2,5)", "LineTo(10,5)", "MoveTo(20,2)", "LineTo(20,6)", "MoveTo(2,8)",
                      "LineTo(6,12)"},
                     [](const QImage& img) {
                         EXPECT_EQ(Pixel(img, 2, 5), kBlack);
                         EXPECT_EQ(Pixel(img, 9, 5), kBlack);
                         EXPECT_EQ(Pixel(img, 10, 5), kCanvas);
                         EXPECT_EQ(Pixel(img, 20, 5), kBlack);
                         EXPECT_EQ(Pixel(img, 20, 6), kCanvas);
                         EXPECT_EQ(Pixel(img, 5, 11), kBlack);
                         EXPECT_EQ(Pixel(img, 6, 12), kCanvas);
                         EXPECT_EQ(InkBox(img), QRect(QPoint(2, 2), QPoint(20, 11)));
                     }});
    // Inked pattern bits take the text colour and the rest the background colour current at each
    // PatBlt, so changing only the text colour recolours just the dots of the second fill.
    cases.push_back({"PatternBrushTakesTheColoursOfTheCall",
                     [](DeviceContext& dc) {
                         SelectedBrush b(dc, DotBrush());
                         dc.SetTextColor(kRed);
                         dc.SetBkColor(kGreen);
                         dc.PatBlt(0, 0, 16, 4, PATCOPY);
                         dc.SetTextColor(kBlue);
                         dc.PatBlt(0, 8, 16, 4, PATCOPY);
                     },
                     {"SelectBrush(brush(pattern,8888888888888888))", "SetTextColor(#FF0000)",
                      "SetBkColor(#00FF00)", "PatBlt(0,0,16,4,0x00F00021)", "SetTextColor(#0000FF)",
                      "PatBlt(0,8,16,4,0x00F00021)", "SelectBrush(brush(solid,#FFFFFF))"},
                     [](const QImage& img) {
                         // Columns 4 and 12 are inked columns, 1 and 13 are not; x 16 and row 5
                         // lie outside both fills.
                         EXPECT_EQ(Pixel(img, 0, 0), kRed);
                         EXPECT_EQ(Pixel(img, 4, 3), kRed);
                         EXPECT_EQ(Pixel(img, 1, 0), kGreen);
                         EXPECT_EQ(Pixel(img, 0, 8), kBlue);
                         EXPECT_EQ(Pixel(img, 12, 11), kBlue);
                         EXPECT_EQ(Pixel(img, 13, 11), kGreen);
                         EXPECT_EQ(Pixel(img, 16, 0), kCanvas);
                         EXPECT_EQ(Pixel(img, 0, 5), kCanvas);
                     }});
    // The clip becomes the 20 by 20 square minus its middle 10 by 10; right and bottom edges are
    // exclusive, so (14, 14) stays clear and (15, 10) is inked.
    cases.push_back({"ClipSubtract",
                     [](DeviceContext& dc) {
                         dc.IntersectClipRect({0, 0, 20, 20});
                         dc.ExcludeClipRect({5, 5, 15, 15});
                         dc.FillRect({0, 0, 40, 40}, StockBrush(StockBrushId::Black));
                     },
                     {"IntersectClipRect(0,0,20,20)", "ExcludeClipRect(5,5,15,15)",
                      "FillRect(0,0,40,40,brush(solid,#000000))"},
                     [](const QImage& img) {
                         EXPECT_EQ(Pixel(img, 0, 0), kBlack);
                         EXPECT_EQ(Pixel(img, 4, 10), kBlack);
                         EXPECT_EQ(Pixel(img, 5, 5), kCanvas);
                         EXPECT_EQ(Pixel(img, 14, 14), kCanvas);
                         EXPECT_EQ(Pixel(img, 15, 10), kBlack);
                         EXPECT_EQ(Pixel(img, 19, 19), kBlack);
                         EXPECT_EQ(Pixel(img, 20, 20), kCanvas);
                     }});
    cases.push_back(AlignedText("TextLeftTop", TA_LEFT | TA_TOP, "SetTextAlign(0)",
                                [](const QRect& ink, SIZE extent, TextMetrics) {
                                    // Up to two pixels right of the reference point allows for the
                                    // glyph's left bearing; the ink must fit in the cell that
                                    // starts at y 20.
                                    EXPECT_GE(ink.left(), 20);
                                    EXPECT_LE(ink.left(), 22);
                                    EXPECT_GE(ink.top(), 20);
                                    EXPECT_LT(ink.bottom(), 20 + extent.cy);
                                }));
    cases.push_back(AlignedText("TextCenterTop", TA_CENTER | TA_TOP, "SetTextAlign(6)",
                                [](const QRect& ink, SIZE, TextMetrics) {
                                    // left + right + 1 is twice the ink's centre, so this holds
                                    // the centre within a pixel of x 20.
                                    EXPECT_LE(std::abs(ink.left() + ink.right() + 1 - 40), 2);
                                    EXPECT_GE(ink.top(), 20);
                                }));
    cases.push_back(AlignedText("TextRightBaseline", TA_RIGHT | TA_BASELINE, "SetTextAlign(26)",
                                [](const QRect& ink, SIZE, TextMetrics) {
                                    // With TA_RIGHT the reference x lies just past the text, so
                                    // the ink ends left of 20, within three pixels for the
                                    // bearing; on a baseline at y 20 the letter's last row is 19.
                                    EXPECT_LT(ink.right(), 20);
                                    EXPECT_GE(ink.right(), 17);
                                    EXPECT_EQ(ink.bottom(), 19);  // "H" stands on the baseline
                                }));
    // With TA_BOTTOM y 20 is the cell's bottom and the baseline sits descent pixels higher: a
    // descent of 3 puts the ink's last row at 16.
    cases.push_back(AlignedText(
        "TextLeftBottom", TA_LEFT | TA_BOTTOM, "SetTextAlign(8)",
        [](const QRect& ink, SIZE, TextMetrics m) { EXPECT_EQ(ink.bottom(), 19 - m.descent); }));
    cases.push_back({"Image16x16",
                     [](DeviceContext& dc) {
                         // Left half opaque red, right half transparent.
                         std::vector<uint32_t> argb(256);
                         // i % 16 is the column in a 16-wide row: columns 0 to 7 are opaque red, 8
                         // to 15 fully transparent.
                         for (size_t i = 0; i < argb.size(); ++i)
                             argb[i] = i % 16 < 8 ? 0xFFFF0000 : 0x00000000;
                         dc.DrawImage(4, 4, *CreateImage(16, 16, argb, "half"));
                     },
                     {"DrawImage(4,4,16x16,half)"},
                     [](const QImage& img) {
                         // Drawn at (4, 4), red covers x 4 to 11 and y 4 to 19 while the
                         // transparent half leaves the canvas, so the ink box is 8 by 16.
                         EXPECT_EQ(Pixel(img, 4, 4), kRed);
                         EXPECT_EQ(Pixel(img, 11, 19), kRed);
                         EXPECT_EQ(Pixel(img, 12, 4), kCanvas);
                         EXPECT_EQ(Pixel(img, 3, 4), kCanvas);
                         EXPECT_EQ(InkBox(img), QRect(4, 4, 8, 16));
                     }});
    cases.push_back({"SunkenEdge",
                     [](DeviceContext& dc) {
                         // The rectangle's last pixel is (21, 11); BF_RECT draws the four sides
                         // but no middle, so (4, 4) keeps the canvas.
                         dc.DrawEdge({2, 2, 22, 12}, EDGE_SUNKEN, BF_RECT);
                     },
                     {"DrawEdge(2,2,22,12,0x000A,0x000F)"},
                     [](const QImage& img) {
                         // Two rings: the outer grey on top and left and white on the right and
                         // bottom, far corners included; the inner darker on top and left and
                         // lighter on the other sides.
                         EXPECT_EQ(Pixel(img, 2, 2), RGB(160, 160, 160));
                         EXPECT_EQ(Pixel(img, 21, 2), kWhite);  // the light side on top
                         EXPECT_EQ(Pixel(img, 2, 11), kWhite);
                         EXPECT_EQ(Pixel(img, 21, 11), kWhite);
                         EXPECT_EQ(Pixel(img, 3, 3), RGB(105, 105, 105));
                         EXPECT_EQ(Pixel(img, 20, 10), RGB(227, 227, 227));
                         EXPECT_EQ(Pixel(img, 4, 4), kCanvas);
                         EXPECT_EQ(Pixel(img, 22, 12), kCanvas);
                     }});
    cases.push_back({"PatternPen",
                     [](DeviceContext& dc) {
                         SelectedPen p(dc, CheckerPen());
                         dc.MoveTo(0, 10);
                         dc.LineTo(16, 10);
                     },
                     {"SelectPen(pen(geometric,solid,0,#000000,pattern:#C0C0C0:#FFFFFF))",
                      "MoveTo(0,10)", "LineTo(16,10)", "SelectPen(pen(cosmetic,solid,1,#000000))"},
                     [](const QImage& img) {
                         // Row 10 is pattern row 2: grey on even columns.
                         for (int x = 0; x < 16; ++x)
                             EXPECT_EQ(Pixel(img, x, 10), x % 2 ? kWhite : kGrey) << x;
                         // x 16 is LineTo's left-out end point, and row 9 staying clear shows the
                         // width 0 pen strokes a single row.
                         EXPECT_EQ(Pixel(img, 16, 10), kCanvas);
                         EXPECT_EQ(Pixel(img, 0, 9), kCanvas);
                     }});
    cases.push_back({"TextTurnedUpwards",
                     [](DeviceContext& dc) {
                         // An escapement of 900 turns the text a quarter turn to read upwards, so
                         // the three letters make the ink more than twice as tall as wide.
                         SelectedFont f(dc, TextFont(900));
                         dc.SetBkMode(TRANSPARENT);
                         dc.TextOut(20, 35, "HHH");
                     },
                     {"SelectFont(font(Arial,-14,400,900))", "SetBkMode(transparent)",
                      "TextOut(20,35,\"HHH\")", "SelectFont(font(System,16,700))"},
                     [](const QImage& img) {
                         // Top alignment puts the tops of the letters on x = 20; the text
                         // runs up from y = 35.
                         const QRect ink = InkBox(img);
                         EXPECT_GE(ink.left(), 20);
                         EXPECT_LE(ink.right(), 20 + 17);
                         EXPECT_LE(ink.bottom(), 35);
                         // The text's start at y 35 is its bottom end, so the ink stops at it or
                         // up to two pixels above.
                         EXPECT_GE(ink.bottom(), 33);
                         EXPECT_GT(ink.height(), 2 * ink.width());
                     }});
    cases.push_back(
        {"StateSaverRestoresEverything",
         [](DeviceContext& dc) {
             // This outer clip is what the saver records and later puts back.
             dc.IntersectClipRect({0, 0, 30, 30});
             {
                 DcStateSaver saver(dc);
                 dc.SetTextColor(kRed);
                 dc.SetBkColor(kGreen);
                 dc.SetBkMode(TRANSPARENT);
                 dc.SetTextAlign(TA_RIGHT);
                 dc.SetBrushOrigin({3, 0});
                 dc.SelectClipRegion(nullptr);  // back to the scope's clip, no further
                 dc.FillRect({0, 0, 40, 40}, CreateSolidBrush(kBlue));
             }
             // After the scope the pattern brush paints with what the saver restored: black dots
             // on white from origin 0, all inside the 30 by 30 clip.
             SelectedBrush b(dc, DotBrush());
             dc.PatBlt(0, 0, 40, 40, PATCOPY);
         },
         {"IntersectClipRect(0,0,30,30)", "SaveClip(0,0,30,30)", "SetTextColor(#FF0000)",
          "SetBkColor(#00FF00)", "SetBkMode(transparent)", "SetTextAlign(2)", "SetBrushOrigin(3,0)",
          "SelectClipRegion(null)", "FillRect(0,0,40,40,brush(solid,#0000FF))",
          "SetTextColor(#000000)", "SetBkColor(#FFFFFF)", "SetBkMode(opaque)", "SetTextAlign(0)",
          "SetBrushOrigin(0,0)", "RestoreClip(0,0,30,30)",
          "SelectBrush(brush(pattern,8888888888888888))", "PatBlt(0,0,40,40,0x00F00021)",
          "SelectBrush(brush(solid,#FFFFFF))"},
         [](const QImage& img) {
             EXPECT_EQ(Pixel(img, 0, 0), kBlack);  // text colour and origin back
             EXPECT_EQ(Pixel(img, 1, 0), kWhite);  // background colour back
             // With the origin still at 3, column 3 would be inked; column 29 is not an inked
             // column, and its white also shows the blue fill painted over.
             EXPECT_EQ(Pixel(img, 3, 0), kWhite);
             EXPECT_EQ(Pixel(img, 29, 29), kWhite);
             EXPECT_EQ(Pixel(img, 30, 30), kCanvas);  // the fill never left the clip
             EXPECT_EQ(Pixel(img, 35, 5), kCanvas);
         }});
    return cases;
}

const std::vector<DrawCase>& Cases() {
    // Built once, so the parameter range, the test names and every test read the same list.
    static const std::vector<DrawCase> cases = MakeCases();
    return cases;
}

class Conformance : public ::testing::TestWithParam<size_t> {};

// Leaves the case's log and picture in VORA_CONFORMANCE_OUT, when set.
void Keep(const DrawCase& c, const std::vector<std::string>& log, const QImage& img) {
    // Without the variable nothing is written; with it, missing folders are made and each run
    // overwrites the case's files.
    const char* dir = std::getenv("VORA_CONFORMANCE_OUT");
    if (!dir)
        return;
    QDir().mkpath(dir);
    const std::string base = std::string(dir) + "/" + c.name;
    std::ofstream out(base + ".log");
    for (const std::string& line : log)
        out << line << "\n";
    // Fast transformation copies each pixel into an 8 by 8 block without smoothing, so a 40 by 40
    // canvas becomes 320 by 320 with its pixels still readable.
    img.scaled(img.size() * 8, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .save(QString::fromStdString(base + ".png"));
}

TEST_P(Conformance, RecordingDcLogsTheCallsAndTheImageShowsThem) {
    const DrawCase& c = Cases()[GetParam()];
    RecordingDc recording({40, 40});
    c.draw(recording);
    // The log must match entry for entry, and every selection made through a guard must have been
    // put back.
    EXPECT_EQ(recording.Log(), c.log);
    EXPECT_TRUE(recording.SelectionsRestored());

    const QImage img = Paint(c.draw);
    c.pixels(img);
    // Kept after the checks, which are EXPECTs and so never stop the test: a failing case still
    // leaves its log and picture.
    Keep(c, recording.Log(), img);
}

INSTANTIATE_TEST_SUITE_P(Cases, Conformance, ::testing::Range<size_t>(0, Cases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return std::string(Cases()[info.param].name);
                         });

}  // namespace
}  // namespace vora::gdi
