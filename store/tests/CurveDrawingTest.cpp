/*
 * Tests the curve plotting, extent and hover-text functions against a recording device context,
 * comparing the logged drawing calls as strings. The Curve fixture fills an event array, its
 * limits and the scales, then plots in the foreground pass. With 500 ms per pixel column, a 100 by
 * 100 box and the track's limits 0..100 as the vertical scale, an event at (t, v) lands at column
 * t / 500 and row 100 - v.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/gdi/RecordingDc.h"
#include "store/NumericPlot.h"

using namespace vora::store;
using vora::gdi::RecordingDc;
using Calls = std::vector<std::string>;

namespace {

template <class T>
struct Curve {
    EventArray<T> events;
    NumericLimits<T> limits;
    SizeInfo si;
    DrawInfo di;
    RecordingDc dc;

    Curve(std::initializer_list<std::pair<LONG, T>> evs, T penUp, T min, T max) {
        for (auto& [t, v] : evs)
            events.Add(t, v);
        limits = {penUp, max, min};
        si.rcBounds = {0, 0, 100, 100};
        si.timeScale = 500;
        si.unitScale = 100;
        // With this flag set, the vertical scale comes from the track's limits; the caller's
        // minVal and maxVal take over only when it is cleared.
        si.autoVerticalScale = 1;
        di.hdc = &dc;
        di.mode = dmForeground;
        di.penWidth = 1;
    }
    HRESULT Plot() { return PlotCurve(events, limits, si, di); }
    Calls Drawn() const { return dc.DrawingCalls(); }
};

using ByteCurve = Curve<BYTE>;

}  // namespace

TEST(CurveDrawing, DrawsOnlyInTheForegroundPass) {
    ByteCurve c({{0, 50}, {500, 60}}, 255, 0, 100);
    c.di.mode = dmLines;
    // Only the foreground pass draws: any other mode returns S_FALSE and logs nothing, not even a
    // pen selection.
    EXPECT_EQ(c.Plot(), S_FALSE);
    EXPECT_TRUE(c.dc.Log().empty());
}

TEST(CurveDrawing, GapsAtPenUpAndOutOfScaleValues) {
    // 255 is the pen-up value, 150 lies above the maximum: both break the line, and the
    // lone value after the gap only starts a new polyline.
    for (BYTE gap : {BYTE{255}, BYTE{150}}) {
        ByteCurve c({{0, 50}, {500, 100}, {1000, gap}, {1500, 0}}, 255, 0, 100);
        EXPECT_EQ(c.Plot(), S_OK);
        // A point alone in its column gives a starting MoveTo, then a MoveTo to the column's last
        // value, then a LineTo into the next column. The gap in column 2 ends the polyline, so
        // column 3 only moves the pen.
        EXPECT_EQ(c.Drawn(),
                  (Calls{"MoveTo(0,50)", "MoveTo(0,50)", "LineTo(1,0)", "MoveTo(3,100)"}))
            << int(gap);
        EXPECT_TRUE(c.dc.SelectionsRestored());
    }
}

TEST(CurveDrawing, ValuesOfOneColumnBecomeOneStroke) {
    ByteCurve c({{0, 10}, {100, 40}, {200, 20}, {500, 50}}, 255, 0, 100);
    c.Plot();
    // Column 0 holds 10, 40 and 20. After the first MoveTo, the column becomes one vertical stroke
    // from the highest value (row 60) to one past the lowest (row 91, since LineTo stops short of
    // its end point). The pen then moves to the last value (row 80) to continue into column 1.
    EXPECT_EQ(c.Drawn(), (Calls{"MoveTo(0,90)", "MoveTo(0,60)", "LineTo(0,91)", "MoveTo(0,80)",
                                "LineTo(1,50)"}));
    // A pen-up flushes the column too.
    ByteCurve up({{0, 10}, {100, 40}, {200, 255}}, 255, 0, 100);
    up.Plot();
    // The stroke is the same as above, but no MoveTo to the last value follows because nothing
    // continues the line.
    EXPECT_EQ(up.Drawn(), (Calls{"MoveTo(0,90)", "MoveTo(0,60)", "LineTo(0,91)"}));
    // And End flushes the last column, which the original left undrawn.
    ByteCurve last({{0, 10}, {100, 40}, {200, 20}}, 255, 0, 100);
    last.Plot();
    EXPECT_EQ(last.Drawn(), (Calls{"MoveTo(0,90)", "MoveTo(0,60)", "LineTo(0,91)"}));
}

TEST(CurveDrawing, PenAndBrushAreSelectedForTheCallAndRestored) {
    ByteCurve c({{0, 50}}, 255, 0, 100);
    c.di.color = 0x0000FF;  // red
    c.di.penWidth = 3;
    c.Plot();
    // On screen, the pen is cosmetic with width 1 whatever penWidth says; for a printer it is
    // geometric, round and penWidth wide.
    EXPECT_EQ(c.dc.Log().front(), "SelectPen(pen(cosmetic,solid,1,#FF0000))");
    EXPECT_TRUE(c.dc.SelectionsRestored());

    ByteCurve p({{0, 50}}, 255, 0, 100);
    p.di.bPrinter = 1;
    p.di.penWidth = 3;
    p.Plot();
    EXPECT_EQ(p.dc.Log().front(), "SelectPen(pen(geometric,solid,3,#000000,round))");
    EXPECT_TRUE(p.dc.SelectionsRestored());

    ByteCurve bad({{0, 50}}, 255, 0, 100);
    bad.di.color = 0x40000000;
    // This color value is refused before any pen or brush is selected, so the log stays empty.
    EXPECT_EQ(bad.Plot(), E_INVALIDARG);
    EXPECT_TRUE(bad.dc.Log().empty());
}

TEST(CurveDrawing, SymbolsAreCirclesOfScreenOrPrinterSize) {
    ByteCurve screen({{0, 50}, {500, 60}}, 255, 0, 100);
    screen.di.bSymbol = 1;
    screen.Plot();
    // Screen symbols are white-filled circles of radius 3 around each point: (0,50) gives -3..3 by
    // 47..53, and column 1 at row 40 gives -2..4 by 37..43.
    EXPECT_EQ(screen.Drawn(), (Calls{"Ellipse(-3,47,3,53)", "Ellipse(-2,37,4,43)"}));
    EXPECT_EQ(screen.dc.Log()[0], "SelectBrush(brush(solid,#FFFFFF))");
    EXPECT_TRUE(screen.dc.SelectionsRestored());

    ByteCurve printer({{0, 50}}, 255, 0, 100);
    printer.di.bSymbol = 1;
    printer.di.bPrinter = 1;
    printer.Plot();
    EXPECT_EQ(printer.Drawn(), (Calls{"Ellipse(-6,44,6,56)"}));  // 1200 / unitScale 100

    printer.si.unitScale = 0;  // no printed size known: the screen size
    printer.dc.ClearLog();
    printer.Plot();
    EXPECT_EQ(printer.Drawn(), (Calls{"Ellipse(-3,47,3,53)"}));
}

TEST(CurveDrawing, ASymbolOnTheOneJustDrawnIsNotDrawnAgain) {
    // 0, 100 and 200 ms share column 0; the repeated 50 lands on the same pixels.
    ByteCurve repeated({{0, 50}, {100, 50}, {200, 60}, {300, 50}, {500, 50}}, 255, 0, 100);
    repeated.di.bSymbol = 1;
    repeated.Plot();
    // The 100 ms value would repeat the circle at (0,50) and is skipped. The 300 ms one follows a
    // 60 and is drawn, so only consecutive duplicates are dropped.
    EXPECT_EQ(repeated.Drawn(), (Calls{"Ellipse(-3,47,3,53)", "Ellipse(-3,37,3,43)",
                                       "Ellipse(-3,47,3,53)", "Ellipse(-2,47,4,53)"}));
}

TEST(CurveDrawing, CallersScaleReplacesTheTracksOwnLimits) {
    Curve<SHORT> c({{0, 135}, {500, 240}}, -1, 0, 10);
    c.si.autoVerticalScale = 0;
    c.si.minVal = 30;
    c.si.maxVal = 240;
    c.si.rcBounds = {0, 0, 100, 210};
    c.Plot();
    // With min 30, max 240 and a 210-pixel box, each unit is one pixel: 135 maps to 210 - (135 -
    // 30) = 105 and 240 maps to 0. Under the track's own 0..10, both would be out of scale and
    // break the line.
    EXPECT_EQ(c.Drawn(), (Calls{"MoveTo(0,105)", "MoveTo(0,105)", "LineTo(1,0)"}));
}

TEST(CurveDrawing, DegenerateScalesDrawNothingAndNeverOverflow) {
    ByteCurve zeroScale({{0, 50}}, 255, 0, 100);
    zeroScale.si.timeScale = 0;
    EXPECT_EQ(zeroScale.Plot(), E_INVALIDARG);
    zeroScale.si.timeScale = -5;
    EXPECT_EQ(zeroScale.Plot(), E_INVALIDARG);
    EXPECT_TRUE(zeroScale.dc.Log().empty());

    ByteCurve flat({{0, 50}}, 255, 50, 50);
    // Equal minimum and maximum leave a zero-height value range, so nothing is selected or drawn.
    EXPECT_EQ(flat.Plot(), S_FALSE);
    EXPECT_TRUE(flat.dc.Log().empty());

    // Extreme values and offsets: 64-bit products, saturated results.
    Curve<LONG> wide({{INT32_MIN, INT32_MAX}, {INT32_MAX, INT32_MIN}}, 0, INT32_MIN, INT32_MAX);
    wide.si.timeScale = 1;
    wide.si.xOffset = INT32_MIN;
    wide.si.rcBounds = {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    EXPECT_EQ(wide.Plot(), S_OK);
    EXPECT_TRUE(wide.dc.SelectionsRestored());
}

TEST(CurveDrawing, DoubleValuesAreTruncatedAndNanIsAGap) {
    Curve<double> c({{0, 50.9}, {500, 0.4}, {1000, 20.0}, {1500, NAN}, {2000, 1e300}, {2500, 30}},
                    0.0, 0, 100);
    // Every value here sits between gaps, so each draws only its starting MoveTo: 50.9 truncates
    // to row 50 in column 0, 20 at 1000 ms goes to (2,80), and 30 at 2500 ms goes to (5,70).
    c.Plot();
    // 0.4 truncates to the pen-up value 0; NaN and 1e300 have no 32-bit value.
    EXPECT_EQ(c.Drawn(), (Calls{"MoveTo(0,50)", "MoveTo(2,80)", "MoveTo(5,70)"}));
}

TEST(CurveExtent, IsTheScaledTimeOfTheFirstAndLastEvent) {
    EventArray<BYTE> a;
    LONG left = -1, right = -1;
    EXPECT_EQ(CurveExtent(a, 1000, &left, &right), S_FALSE);
    a.Add(2500, 1);
    a.Add(7999, 1);
    EXPECT_EQ(CurveExtent(a, 0, &left, &right), E_INVALIDARG);
    EXPECT_EQ(left, -1);
    EXPECT_EQ(CurveExtent(a, 1000, nullptr, &right), E_POINTER);
    // Times are divided by the scale with truncation: 2500 / 1000 gives 2 and 7999 / 1000 gives 7.
    // The refused calls above left the outputs as they were.
    EXPECT_EQ(CurveExtent(a, 1000, &left, &right), S_OK);
    EXPECT_EQ(left, 2);
    EXPECT_EQ(right, 7);
}

TEST(HoverText, NamesTheValueOrRangeUnderTheRow) {
    Curve<SHORT> c({{0, 120}, {100, 130}}, -1, 0, 200);
    c.si.rcBounds = {0, 0, 100, 200};  // value = 200 - y
    auto at = [&](LONG y) { return HoverText(c.events, c.limits, "FECG", c.si, 0, y); };
    // With limits 0..200 in a 200-pixel box, row 75 is value 125. That lies within column 0's span
    // of 120..130, so the text names the span as low - high.
    EXPECT_EQ(at(75), "FECG: 120 - 130");
    EXPECT_EQ(at(60), std::nullopt);  // 140 lies above the column's values

    Curve<SHORT> one({{0, 120}}, -1, 0, 200);
    one.si.rcBounds = {0, 0, 100, 200};
    // A single value must be hit exactly: row 80 is 120. Column 3 holds no events, so it gives
    // nothing.
    EXPECT_EQ(HoverText(one.events, one.limits, "FECG", one.si, 0, 80), "FECG: 120");
    EXPECT_EQ(HoverText(one.events, one.limits, "FECG", one.si, 3, 80), std::nullopt);

    Curve<SHORT> gaps({{0, -1}, {100, -1}}, -1, 0, 200);
    // A column whose every value is the pen-up value has nothing to name at any row.
    EXPECT_EQ(HoverText(gaps.events, gaps.limits, "FECG", gaps.si, 0, 50), std::nullopt);

    one.si.rcBounds = {0, 50, 100, 50};  // no height: nothing to tell
    EXPECT_EQ(HoverText(one.events, one.limits, "FECG", one.si, 0, 50), std::nullopt);
    one.si.rcBounds = {0, 0, 100, 200};
    one.si.timeScale = 0;
    // A zero time scale gives no text rather than an error here; the COM Query wrapper reports it
    // differently.
    EXPECT_EQ(HoverText(one.events, one.limits, "FECG", one.si, 0, 80), std::nullopt);
}

TEST(HoverText, DoublePenUpIsComparedExactly) {
    // 0.4 is drawn as a gap but counted here, and shown as 0.
    Curve<double> c({{0, 0.4}}, 0.0, 0, 100);
    // Row 100 is value 0 in the fixture's 100-pixel box.
    EXPECT_EQ(HoverText(c.events, c.limits, "UA", c.si, 0, 100), "UA: 0");
    Curve<double> up({{0, 0.0}}, 0.0, 0, 100);
    EXPECT_EQ(HoverText(up.events, up.limits, "UA", up.si, 0, 100), std::nullopt);
}
