/*
 * Tests for TQRSTrace. Each test fills an object track with fake ECG complexes, each carrying a
 * T/QRS ratio and a grade. It then paints the trace in the mode named by si_.mode and compares the
 * recorded DC calls with expected text. The complexes record their own Draw calls into draws_, so
 * the "ECGAvg" layout is checked there rather than in the DC log. Fill must come before Paint or
 * HoverComplex, because the trace has nothing to draw or query until put_Track succeeds.
 */
#include "visual/chart/TQRSTrace.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "store/TrackUnknown.h"
#include "store/TrackXML.h"
#include "visual/chart/tests/FakeEcgComplex.h"
#include "visual/chart/tests/TraceFixture.h"

namespace vora::visual {
namespace {

using testing::FakeEcgComplex;

class TQRSTraceTest : public testing::TraceFixture<TQRSTrace> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(trace_);
        // A band 300 high from row 100: T/QRS 0 at row 300, 50 at 100, -25 at 400.
        si_.rcBounds = {0, 100, 1000, 400};
        // 1000 ms per pixel: a complex at time 10000 lands in column 10.
        si_.timeScale = 1000;
        // With these rows the ratio moves 4 rows per unit, so 90 lands at 300 - 360 = -60 and -30
        // at 300 + 120 = 420.
        si_.unitScale = 100;
    }

    // (time, tqrs, bp) per complex.
    void Fill(std::initializer_list<std::tuple<LONG, int, int>> complexes) {
        // Each call builds a fresh track and hands it to the trace, replacing whatever an earlier
        // Fill gave it.
        track_ = store::TrackUnknown::CreateObject();
        for (auto [t, tqrs, bp] : complexes) {
            // The ratio travels as a signed byte, so -128, the lowest value, fits and is the one
            // the marks test treats as having no ratio.
            auto c = FakeEcgComplex::CreateObject(static_cast<int8_t>(tqrs),
                                                  static_cast<int8_t>(bp), &draws_);
            ASSERT_EQ(track_->AddEvent(t, c->Identity()), S_OK);
        }
        ASSERT_EQ(trace_->put_Track(track_.Get()), S_OK);
    }
    std::vector<std::string> Paint(const char* mode) {
        si_.mode = Bstr(mode);
        // Cleared so that draws_ afterwards holds only the complexes this paint drew.
        draws_.clear();
        return TraceFixture::Paint();
    }
    std::string HoverComplex(LONG x, LONG y) {
        Variant v;
        const HRESULT hr = trace_->Query(si_, di_, x, y, &v);
        // S_FALSE means nothing lies under the point; any other failure is reported apart so it
        // cannot pass for a miss.
        if (hr != S_OK)
            return hr == S_FALSE ? "-" : "error";
        ComPtr<IEcgComplex> c;
        // The answer must be an object that answers IEcgComplex; only its ratio is compared.
        if (v.vt() != VT_UNKNOWN ||
            FAILED(v.punkVal()->QueryInterface(IEcgComplex::iid, c.AsVoidOut())))
            return "not a complex";
        int8_t tqrs = 0;
        c->get_tqrs(&tqrs);
        return "tqrs " + std::to_string(tqrs);
    }

    ComPtr<store::TrackUnknown> track_;
    std::vector<std::string> draws_;
};

// An X of two diagonals, each LineTo one pixel past its end since the end pixel itself is not
// drawn. For example, Mark(10, 300, 4) gives MoveTo(6,296), LineTo(15,305), MoveTo(14,296) and
// LineTo(5,305).
std::vector<std::string> Mark(LONG x, LONG y, LONG s) {
    auto p = [](const char* op, LONG px, LONG py) {
        return std::string(op) + "(" + std::to_string(px) + "," + std::to_string(py) + ")";
    };
    return {p("MoveTo", x - s, y - s), p("LineTo", x + s + 1, y + s + 1), p("MoveTo", x + s, y - s),
            p("LineTo", x - s - 1, y + s + 1)};
}

std::vector<std::string> Marks(std::initializer_list<std::tuple<LONG, LONG>> at, LONG s) {
    std::vector<std::string> calls;
    for (auto [x, y] : at) {
        const auto m = Mark(x, y, s);
        calls.insert(calls.end(), m.begin(), m.end());
    }
    return calls;
}

TEST_F(TQRSTraceTest, MarksAtTheRatioDigitsForGradesOneToThree) {
    // Marks appear for ratios -30 to 90 only, and digits for grades 1 to 3 only, and only on
    // complexes that have a ratio.
    Fill({{10000, 0, 2},
          {20000, 50, 0},
          {30000, -25, 3},
          {40000, -128, 1},  // no ratio: nothing at all
          {50000, 91, 1},    // above the marks' range, yet its grade shows
          {60000, -31, 4},
          {70000, 90, 0},
          {80000, -30, 0}});
    // On screen the X is at most 9 x 9 pixels.
    EXPECT_EQ(Paint("TQRS"), Marks({{10, 300}, {20, 100}, {30, 400}, {70, -60}, {80, 420}}, 4));
    // An unrecognised mode paints the same marks as "TQRS".
    EXPECT_EQ(Paint("any other text"),
              Marks({{10, 300}, {20, 100}, {30, 400}, {70, -60}, {80, 420}}, 4));
    di_.bPrinter = 1;  // on paper 800 / unitScale
    // On the printer the arm grows from 4 to 800 / 100 = 8.
    EXPECT_EQ(Paint("TQRS"), Marks({{10, 300}, {20, 100}, {30, 400}, {70, -60}, {80, 420}}, 8));
    // Unit scale 500: 4.8-point digits, 6 pixels high, centred 3 + 75 above the bottom.
    di_.bPrinter = 0;
    si_.unitScale = 500;
    // The digit row 322 is 400 - 75 - 3. Only the complexes at 10000, 30000 and 50000 carry grades
    // 1 to 3 together with a ratio.
    EXPECT_EQ(Paint("BP"),
              (std::vector<std::string>{"TextOut(10,322,\"2\")", "TextOut(30,322,\"3\")",
                                        "TextOut(50,322,\"1\")"}));
    // The grade mode draws no complexes.
    EXPECT_TRUE(draws_.empty());
    si_.xOffset = 10;
    // xOffset shifts every column left: column 10 becomes 0.
    EXPECT_EQ(Paint("BP")[0], "TextOut(0,322,\"2\")");
}

TEST_F(TQRSTraceTest, ComplexesStandUprightAndNeverOverlap) {
    // Columns 10, 100, 200 and 300. With a 240-column width, 10 takes columns 10 to 250, so 100
    // and 200 are skipped, 300 takes 300 to 540, and the -128 complex at 310 is not drawn.
    Fill({{10000, 0, 0}, {100000, 10, 0}, {200000, 20, 0}, {300000, 30, 0}, {310000, -128, 0}});
    // Each complex is 4/5 of the band height wide: 240 columns.
    EXPECT_TRUE(Paint("ECGAvg").empty());
    EXPECT_EQ(draws_, (std::vector<std::string>{"Draw(10,100,250,400,rotated) tqrs 0",
                                                "Draw(300,100,540,400,rotated) tqrs 30"}));
    si_.xOffset = 5;
    // The picks from the 240-column layout stay, even though at width 80 the complex at column 100
    // would no longer overlap. Only the width follows the new 100-row band: 10 - 5 = 5 to 85.
    si_.rcBounds.bottom = 200;  // drawn at the present height, columns kept
    Paint("ECGAvg");
    EXPECT_EQ(draws_, (std::vector<std::string>{"Draw(5,100,85,200,rotated) tqrs 0",
                                                "Draw(295,100,375,200,rotated) tqrs 30"}));
    // At 2000 ms per pixel the columns are 5, 50, 100 and 150. At width 80, 50 overlaps 5 to 85
    // and 150 overlaps 100 to 180, leaving ratios 0 and 20.
    si_.timeScale = 2000;  // laid out again: 80 columns wide now
    si_.xOffset = 0;
    Paint("ECGAvg");
    EXPECT_EQ(draws_, (std::vector<std::string>{"Draw(5,100,85,200,rotated) tqrs 0",
                                                "Draw(100,100,180,200,rotated) tqrs 20"}));
}

TEST_F(TQRSTraceTest, HoverAnswersTheComplexOfTheMarkInAnyMode) {
    // The ratio 95 is outside the marks' range, so its complex answers no hover.
    Fill({{10000, 0, 0}, {20000, 50, 0}, {30000, 95, 0}});
    si_.mode = Bstr("BP");
    // The mode here is "BP", yet hover still finds the mark. Row 303 is 3 rows from the mark at
    // 300; row 304, 4 rows off, is rejected.
    EXPECT_EQ(HoverComplex(10, 303), "tqrs 0");
    EXPECT_EQ(HoverComplex(10, 304), "-");       // strict
    EXPECT_EQ(HoverComplex(13, 297), "tqrs 0");  // 4 columns of time either side
    EXPECT_EQ(HoverComplex(20, 100), "tqrs 50");
    // Row -80 is where a ratio of 95 would sit at 4 rows per unit.
    EXPECT_EQ(HoverComplex(30, 300 - 380), "-");  // outside the marks' range
    EXPECT_EQ(HoverComplex(500, 300), "-");
}

TEST_F(TQRSTraceTest, TrackMustHoldObjectsAndOnlyTheForegroundDraws) {
    // A track of XML events is refused; only a track of objects is accepted.
    EXPECT_EQ(trace_->put_Track(store::TrackXML::CreateObject().Get()), E_INVALIDARG);
    // With no track, the trace paints nothing and reports S_FALSE.
    EXPECT_EQ(trace_->Plot(si_, di_), S_FALSE);
    Fill({{10000, 0, 0}});
    di_.mode = dmLabels;
    EXPECT_EQ(trace_->Plot(si_, di_), S_FALSE);
    di_.mode = dmForeground;
    si_.unitScale = 0;  // no size for marks
    // A zero unit scale only skips the paint, while a zero time scale is an error; neither touches
    // the DC.
    EXPECT_EQ(trace_->Plot(si_, di_), S_FALSE);
    si_.timeScale = 0;
    EXPECT_EQ(trace_->Plot(si_, di_), E_INVALIDARG);
    EXPECT_TRUE(dc_.Log().empty());
    LONG l = 0, r = 0;
    // Even with a complex on the track, the trace reports no extent.
    EXPECT_EQ(trace_->GetExtent(1000, &l, &r), S_FALSE);
}

}  // namespace
}  // namespace vora::visual
