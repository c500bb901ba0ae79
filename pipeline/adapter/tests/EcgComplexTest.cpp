/*
 * Tests EcgComplex: its getters over the values given to Fill, the T/QRS and BP label, and the
 * drawing, traced through a RecordingDc that logs each GDI call as text. Most cases use Ramp, so
 * every logged point can be traced back to its sample index.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "pipeline/adapter/EcgComplex.h"
#include "platform/gdi/RecordingDc.h"

namespace vora::adapter {
namespace {

using vora::gdi::RecordingDc;

// Samples 0..299 equal to i - 150, so each point shows where its index went.
EcgComplexValues Ramp(LONG tqrs, LONG bp) {
    EcgComplexValues v;
    v.tqrs = tqrs;
    v.bp = bp;
    // 0x1FE is wider than a byte, and the getter is expected to give back only its low eight bits,
    // 0xFE.
    v.stOffset = 0x1FE;
    v.stSlope = 7;
    v.qrsAmplitude = -300;
    for (int i = 0; i < kEcgComplexSamples; ++i)
        v.complex[i] = static_cast<SHORT>(i - 150);
    return v;
}

ComPtr<EcgComplex> Make(const EcgComplexValues& v) {
    ComPtr<EcgComplex> c = EcgComplex::CreateObject();
    c->Fill(v);
    return c;
}

// Every Draw must succeed and must put back every GDI object it selected. The log lines are then
// matched character for character.
std::vector<std::string> Draw(EcgComplex& c, RECT rc, const Bstr& param) {
    RecordingDc dc;
    EXPECT_EQ(c.Draw(&dc, rc, param), S_OK);
    EXPECT_TRUE(dc.SelectionsRestored());
    return dc.Log();
}

TEST(EcgComplex, KeepsTheRecordsValues) {
    ComPtr<EcgComplex> c = Make(Ramp(246, 2));
    int8_t tqrs = 0, bp = 0;
    BYTE offset = 0, slope = 0;
    SHORT qrs = 0, r = 1, zero = 0;
    c->get_tqrs(&tqrs);
    c->get_bp(&bp);
    c->get_stOffset(&offset);
    c->get_stSlope(&slope);
    c->get_qrsAmplitude(&qrs);
    c->get_RAmplitude(&r);
    c->get_ZeroLevel(&zero);
    // 246 narrowed to int8_t is 246 - 256 = -10.
    EXPECT_EQ(tqrs, -10) << "the record byte 0xF6";
    EXPECT_EQ(bp, 2);
    EXPECT_EQ(offset, 0xFE);
    EXPECT_EQ(slope, 7);
    EXPECT_EQ(qrs, -300);
    // r starts at 1, so an out value that was never written would fail this check. The expected
    // zero level equals the ramp's sample 82.
    EXPECT_EQ(r, 0);
    EXPECT_EQ(zero, 82 - 150);
    const SHORT* samples = nullptr;
    ASSERT_EQ(c->get_complex(&samples), S_OK);
    EXPECT_EQ(samples[299], 149);
    SIZE size;
    ASSERT_EQ(c->Size(&size), S_OK);
    EXPECT_EQ(size, (SIZE{300, 200}));
    // Null out pointers and a null DC are both refused with E_POINTER.
    EXPECT_EQ(c->get_tqrs(nullptr), E_POINTER);
    EXPECT_EQ(c->Draw(nullptr, RECT{}, Bstr()), E_POINTER);
}

TEST(EcgComplex, LabelsTheRatioAndTheBiphasicGrade) {
    struct Case {
        LONG tqrs, bp;
        const char* label;
    } cases[] = {
        {25, 0, "T/QRS 0.25"}, {-128, 1, "T/QRS -1.28\r\nBP 1"}, {246, 3, "T/QRS -0.10\r\nBP 3"},
        {0, 4, "T/QRS 0.00"},  {100, 2, "T/QRS 1.00\r\nBP 2"},   {5, -1, "T/QRS 0.05"},
    };
    // The ratio is tqrs / 100 with two decimals, so -128 reads -1.28. BP gets its own line only
    // for grades 1 to 3, which is why 0, 4 and -1 give the ratio alone.
    for (const Case& c : cases)
        EXPECT_EQ(EcgLabel(int8_t(c.tqrs), int8_t(c.bp)), c.label) << c.tqrs << " " << c.bp;
}

TEST(EcgComplex, DrawsLabelAndWaveformAcrossTheRectangle) {
    ComPtr<EcgComplex> c = Make(Ramp(25, 2));
    // 300 wide: sample i at x = left + i; 2048 sample units per full height.
    std::vector<std::string> log = Draw(*c, RECT{10, 20, 310, 2068}, Bstr("Rotated"));
    // The log holds two setup calls, one DrawText, then a MoveTo and 299 LineTo calls for the 300
    // samples. The capitalised "Rotated" still gives this upright layout, while the lowercase
    // "rotated" in the next test turns the drawing, so the parameter is matched case for case.
    ASSERT_EQ(log.size(), 2u + 1 + 300);
    EXPECT_EQ(log[0], "SetTextAlign(0)");
    EXPECT_EQ(log[1], "SetBkMode(transparent)");
    // The text box is inset from RECT{10,20,310,2068}: its top is 20 + 18 = 38 and its right is
    // 310 - 4 = 306.
    EXPECT_EQ(log[2], "DrawText(\"T/QRS 0.25\r\nBP 2\",10,38,306,2068,0x0002)");
    EXPECT_EQ(log[3], "MoveTo(10,1194)");  // yMid 1044 - (-150)
    EXPECT_EQ(log[4], "LineTo(11,1193)");
    // The last sample, 149, is at x = 10 + 299 = 309 and y = 1044 - 149 = 895.
    EXPECT_EQ(log.back(), "LineTo(309,895)");
}

TEST(EcgComplex, DrawsRotatedUpwardWithoutText) {
    ComPtr<EcgComplex> c = Make(Ramp(25, 2));
    // 300 high: sample i at y = bottom - i; 2048 units per full width around the middle.
    std::vector<std::string> log = Draw(*c, RECT{0, 0, 2048, 300}, Bstr("rotated"));
    // Rotated, the label is left out, so only the two setup calls and the 300 points are logged.
    ASSERT_EQ(log.size(), 2u + 300);
    // The middle of 0..2048 is 1024, so sample -150 lies at x = 1024 + 150 = 1174 on the bottom
    // edge. The last sample lies at x = 1024 - 149 = 875 and y = 300 - 299 = 1.
    EXPECT_EQ(log[2], "MoveTo(1174,300)");
    EXPECT_EQ(log[3], "LineTo(1173,299)");
    EXPECT_EQ(log.back(), "LineTo(875,1)");
}

TEST(EcgComplex, ScalesByIntegerDivisionTowardZero) {
    EcgComplexValues v = Ramp(0, 0);
    v.complex[1] = 1023;
    v.complex[2] = -1023;
    std::vector<POINT> p = EcgPoints(v.complex, RECT{0, 0, 100, 101}, false);
    EXPECT_EQ(p[1], (POINT{0, 50 - 50}));    // 1 * 100 / 300 = 0; 1023 * 101 / 2048 = 50
    EXPECT_EQ(p[2], (POINT{0, 50 + 50}));    // -1023 * 101 / 2048 = -50, not -51
    EXPECT_EQ(p[299], (POINT{99, 50 - 7}));  // 149 * 101 / 2048 = 7
    // A huge rectangle stays defined.
    p = EcgPoints(v.complex, RECT{0, 0, 2000000000, 2000000000}, true);
    EXPECT_EQ(p[0].y, 2000000000);
}

TEST(EcgComplex, WritesDecimalPointsUnderACommaLocale) {
    // setlocale switches the whole process. The C locale is put back before the check, so a
    // failing expectation does not leave later tests under the comma locale.
    ASSERT_TRUE(std::setlocale(LC_ALL, "de_DE.UTF-8"))
        << "the comma-decimal locale is missing: tools/install-deps.sh generates it";
    ComPtr<EcgComplex> c = Make(Ramp(-128, 0));
    std::vector<std::string> log = Draw(*c, RECT{0, 0, 300, 200}, Bstr());
    std::setlocale(LC_ALL, "C");
    // -128 is written with a point, not a comma, and BP 0 adds no line. The box is inset the same
    // way: top 0 + 18 and right 300 - 4.
    EXPECT_EQ(log[2], "DrawText(\"T/QRS -1.28\",0,18,296,200,0x0002)");
}

}  // namespace
}  // namespace vora::adapter
