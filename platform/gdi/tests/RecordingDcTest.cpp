/*
 * Exercises RecordingDc's log and its filter of drawing calls, its check of pen, brush and font
 * selections, its clip box, its fixed-pitch text measure and the boxes it keeps for texts, then
 * checks the colour, stock-object, point-size, MulDiv and font-face helpers.
 */
#include <gtest/gtest.h>

#include "platform/gdi/FontFaces.h"
#include "platform/gdi/OleColor.h"
#include "platform/gdi/RecordingDc.h"

using namespace vora::gdi;

TEST(RecordingDc, LogsCallsInOrderAndKeepsPosition) {
    RecordingDc dc;
    POINT previous = dc.MoveTo(3, 4);
    // MoveTo gives back the previous position, the origin on a new DC.
    EXPECT_EQ(previous, (POINT{0, 0}));
    dc.LineTo(5, 6);
    dc.Ellipse(-3, -3, 3, 3);
    dc.SetTextColor(RGB(255, 0, 0));
    // LineTo left the position at its end; SetTextColor does not move it.
    EXPECT_EQ(dc.CurrentPosition(), (POINT{5, 6}));
    EXPECT_EQ(dc.Log(), (std::vector<std::string>{"MoveTo(3,4)", "LineTo(5,6)",
                                                  "Ellipse(-3,-3,3,3)", "SetTextColor(#FF0000)"}));
    // SetTextColor is not a drawing call, so three of the four remain.
    EXPECT_EQ(dc.DrawingCalls().size(), 3u);
}

TEST(RecordingDc, TellsWhichSelectionsWereNotRestored) {
    RecordingDc dc;
    PenPtr pen = CreatePen(PenDesc{PenType::Geometric, PenStyle::Solid, 2, RGB(0, 0, 255), true});
    PenPtr oldPen = dc.SelectPen(pen);
    BrushPtr oldBrush = dc.SelectBrush(StockBrush(StockBrushId::Black));
    EXPECT_EQ(dc.Unrestored(), (std::vector<std::string>{"pen", "brush"}));
    EXPECT_EQ(dc.Log().front(), "SelectPen(pen(geometric,solid,2,#0000FF,round))");

    // An equal but different pen is not the one that was there.
    dc.SelectPen(CreatePen(oldPen->desc));
    dc.SelectBrush(oldBrush);
    EXPECT_EQ(dc.Unrestored(), (std::vector<std::string>{"pen"}));
    dc.SelectPen(oldPen);
    EXPECT_TRUE(dc.SelectionsRestored());
}

TEST(RecordingDc, ScopedSelectionRestoresOnEveryExit) {
    RecordingDc dc;
    {
        SelectedPen p(dc, CreatePen(PenDesc{}));
        SelectedFont f(dc, CreateFont(FontDesc{}));
        SelectedBrush b(dc, StockBrush(StockBrushId::Null));
        // While the scoped selections live, the DC's selections differ from its starting ones;
        // leaving the scope selects the old ones back.
        EXPECT_FALSE(dc.SelectionsRestored());
    }
    EXPECT_TRUE(dc.SelectionsRestored());
    // Selecting null selects nothing.
    EXPECT_EQ(dc.SelectPen(nullptr), nullptr);
    EXPECT_TRUE(dc.SelectionsRestored());
}

TEST(RecordingDc, ClipOnlyShrinksUntilReset) {
    RecordingDc dc({200, 100});
    EXPECT_EQ(dc.GetClipBox(), (RECT{0, 0, 200, 100}));
    // Clipping only narrows: the part of {10,10,300,50} past the 200-wide device is dropped.
    dc.IntersectClipRect({10, 10, 300, 50});
    EXPECT_EQ(dc.GetClipBox(), (RECT{10, 10, 200, 50}));
    dc.ExcludeClipRect({10, 10, 200, 20});
    EXPECT_EQ(dc.GetClipBox(), (RECT{10, 20, 200, 50}));
    Region r(RECT{-50, -50, 50, 50});
    // Selecting a region replaces the clip instead of narrowing it, still within the device:
    // {-50,-50,50,50} gives {0,0,50,50}, reaching above the earlier top of 20.
    dc.SelectClipRegion(&r);
    EXPECT_EQ(dc.GetClipBox(), (RECT{0, 0, 50, 50}));
    dc.SelectClipRegion(nullptr);
    EXPECT_EQ(dc.GetClipBox(), (RECT{0, 0, 200, 100}));
}

TEST(RecordingDc, MeasuresTextWithTheFixedPitchModel) {
    RecordingDc dc;
    SelectedFont f(dc, CreateFont(FontDesc{.height = 10}));
    // A 10-pixel font makes each character 5 wide: four give 20 by 10.
    EXPECT_EQ(dc.GetTextExtent("abcd"), (SIZE{20, 10}));
    EXPECT_EQ(dc.GetTextExtent("\xC3\xA4"
                               "b"),
              (SIZE{10, 10}));  // two code points
    RECT rc{0, 0, 50, 0};
    LONG h = dc.DrawText("aaaa bbbb cccc", &rc, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_EQ(h, 20);  // "aaaa bbbb" (45 px) fits in 50, "cccc" wraps
    // DT_CALCRECT narrows right from 50 to the widest line, 45, and sets bottom to two lines.
    EXPECT_EQ(rc, (RECT{0, 0, 45, 20}));
    EXPECT_TRUE(dc.DrawingCalls().empty());  // measuring draws nothing
}

TEST(RecordingDc, KeepsTheBoxOfEveryTextByAlignmentAndTurn) {
    // "abcd" in a 10-pixel font: 20 wide, 10 high, ascent 8.
    struct Case {
        UINT align;
        LONG escapement;
        RECT box;
    };
    // TA_CENTER puts the reference point mid-width (100 - 10 = 90), TA_BOTTOM at the bottom,
    // TA_BASELINE 8 pixels, the ascent, below the top (50 - 8 = 42); at 2700 the text runs
    // downward with its 10-pixel height left of x 100.
    const Case cases[] = {
        {TA_LEFT | TA_TOP, 0, {100, 50, 120, 60}},
        {TA_CENTER | TA_TOP, 0, {90, 50, 110, 60}},
        {TA_RIGHT | TA_BOTTOM, 0, {80, 40, 100, 50}},
        {TA_LEFT | TA_BASELINE, 0, {100, 42, 120, 52}},
        {TA_LEFT | TA_TOP, 900, {100, 30, 110, 50}},  // upward, its top to the left
        {TA_LEFT | TA_TOP, 2700, {90, 50, 100, 70}},
    };
    for (const Case& c : cases) {
        RecordingDc dc;
        dc.IntersectClipRect(RECT{0, 0, 500, 400});
        SelectedFont f(dc, CreateFont(FontDesc{.height = 10, .escapement = c.escapement}));
        dc.SetTextAlign(c.align);
        dc.TextOut(100, 50, "abcd");
        ASSERT_EQ(dc.Texts().size(), 1u);
        const RECT& box = dc.Texts()[0].box;
        EXPECT_EQ((std::vector<LONG>{box.left, box.top, box.right, box.bottom}),
                  (std::vector<LONG>{c.box.left, c.box.top, c.box.right, c.box.bottom}))
            << c.align << " " << c.escapement;
        // The clip kept is the clip box at the TextOut, narrowed to 500 by the IntersectClipRect.
        EXPECT_EQ(dc.Texts()[0].clip.right, 500);
        EXPECT_EQ(dc.Texts()[0].text, "abcd");
    }
}

TEST(OleColor, TranslatesColoursSystemColoursAndRefusesTheRest) {
    // Seeded with 7 so a refused call can be seen to leave c alone.
    COLORREF c = 7;
    EXPECT_EQ(TranslateOleColor(0x00123456, &c), S_OK);
    EXPECT_EQ(c, 0x123456u);
    EXPECT_EQ(TranslateOleColor(0x80000005, &c), S_OK);  // window background
    EXPECT_EQ(c, RGB(255, 255, 255));
    c = 7;
    // Neither this system colour index nor a value with 0x40000000 set is taken, and c keeps its
    // 7.
    EXPECT_EQ(TranslateOleColor(0x800000FF, &c), E_INVALIDARG);
    EXPECT_EQ(TranslateOleColor(0x40000000, &c), E_INVALIDARG);
    EXPECT_EQ(c, 7u);
    // A null out-pointer gives E_POINTER.
    EXPECT_EQ(TranslateOleColor(0, nullptr), E_POINTER);
}

TEST(RecordingDc, LogsEdgesImagesAndPatternPens) {
    RecordingDc dc;
    dc.DrawEdge({0, 0, 30, 20}, EDGE_SUNKEN, BF_RECT);
    // 256 pixels fill a 16 by 16 image; the log shows its size and name.
    ImagePtr icon = CreateImage(16, 16, std::vector<uint32_t>(256, 0xFF0000FF), "event 3");
    ASSERT_TRUE(icon);
    dc.DrawImage(4, 5, *icon);
    ColourPattern checker{};
    // An 8-column checker: a square's colour follows whether its row plus column is odd.
    for (size_t i = 0; i < checker.size(); ++i)
        checker[i] = (i / 8 + i % 8) % 2 ? RGB(255, 255, 255) : RGB(192, 192, 192);
    SelectedPen p(dc,
                  CreatePen(PenDesc{.type = PenType::Geometric, .width = 0, .pattern = checker}));
    EXPECT_EQ(dc.Log(), (std::vector<std::string>{
                            "DrawEdge(0,0,30,20,0x000A,0x000F)", "DrawImage(4,5,16x16,event 3)",
                            "SelectPen(pen(geometric,solid,0,#000000,pattern:#C0C0C0:#FFFFFF))"}));
    // An image whose pixels do not fill its size is refused.
    EXPECT_FALSE(CreateImage(16, 16, std::vector<uint32_t>(255), "short"));
    EXPECT_FALSE(CreateImage(0, 0, {}, "empty"));
}

TEST(RecordingDc, StockObjectsAreOneSetWithTheGreyBrush) {
    // Each call gives back the same brush object.
    EXPECT_EQ(StockBrush(StockBrushId::Gray), StockBrush(StockBrushId::Gray));
    EXPECT_EQ(StockBrush(StockBrushId::Gray)->desc.color, RGB(128, 128, 128));
}

// The pixel heights the labels' thresholds depend on: the same on every device.
TEST(PointSizeToPixels, RoundsHalfAwayFromZeroAtTheScreenReference) {
    const std::pair<LONG, LONG> table[] = {{60000, 8},  {75000, 10},  {80000, 11},
                                           {90000, 12}, {100000, 13}, {-100000, -13}};
    for (auto [size, pixels] : table)
        EXPECT_EQ(PointSizeToPixels(size), pixels) << size;
    // MulDiv rounds halves away from zero: 5/2 gives 3 and -5/2 gives -3.
    EXPECT_EQ(MulDiv(5, 1, 2), 3);
    EXPECT_EQ(MulDiv(-5, 1, 2), -3);
    EXPECT_EQ(MulDiv(5, -1, 2), -3);
    EXPECT_EQ(MulDiv(7, 1, 3), 2);
    // Division by zero and a result past 32 bits both give -1.
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
    EXPECT_EQ(MulDiv(0x7FFFFFFF, 2, 1), -1);
    // The product is held wider than 32 bits, so this comes back as 0x7FFFFFFF, not -1.
    EXPECT_EQ(MulDiv(0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF), 0x7FFFFFFF);
}

TEST(FontFaces, MapsNamedFacesToInstalledOnes) {
    // Names match whatever their case, and an installed face maps to itself.
    EXPECT_EQ(InstalledFace("Arial"), "Liberation Sans");
    EXPECT_EQ(InstalledFace("helvetica"), "Liberation Sans");
    EXPECT_EQ(InstalledFace("VERDANA"), "DejaVu Sans");
    EXPECT_EQ(InstalledFace("MS Sans Serif"), "Liberation Sans");
    EXPECT_EQ(InstalledFace("Liberation Serif"), "Liberation Serif");
}
