/*
 * Pins how Variant::ChangeType converts: numbers to text and back, number to number with rounding
 * and overflow, dates to and from one fixed text form, targets refused outright, by-reference
 * sources, and objects through their default value. Most tests are tables of source, target,
 * expected HRESULT and expected value run through a single loop, with the value checked only on
 * success. Text turns any conversion to VT_BSTR into a string, or into "error <hr>" on failure, so
 * both outcomes compare with one EXPECT_EQ. ValueObject and PlainObject supply objects with and
 * without a default value.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "platform/com/tests/TestObjects.h"

namespace {

using vora::com::testing::PlainObject;
using vora::com::testing::ValueObject;

// On failure the HRESULT is printed in decimal through std::to_string, which is how the tests
// build their expected error strings.
std::string Text(const Variant& v, uint16_t flags = 0) {
    Variant out;
    HRESULT hr = Variant::ChangeType(&out, v, flags, VT_BSTR);
    if (FAILED(hr))
        return "error " + std::to_string(hr);
    return out.bstrVal().Str();
}

// 0.1 + 0.2 is not exactly 0.3 in binary but prints as 0.3 at fifteen significant digits; 1/3
// shows the fifteen-digit cut; 123456789012345678 has more than fifteen digits and takes an
// exponent. Currency is scaled by 10000, so -15000 is -1.5, and true prints as -1.
TEST(VariantChangeType, NumbersToTextUseAPointAndFifteenDigits) {
    const struct {
        Variant v;
        const char* text;
    } cases[] = {
        {Variant(0.25), "0.25"},
        {Variant(2.5), "2.5"},
        {Variant(-0.0), "0"},
        {Variant(0.1 + 0.2), "0.3"},
        {Variant(1.0 / 3.0), "0.333333333333333"},
        {Variant(123456789012345678.0), "1.23456789012346E+17"},
        {Variant(1e-20), "1E-20"},
        {Variant(100.0), "100"},
        {Variant::R4(0.1f), "0.1"},
        {Variant(LONG{-5}), "-5"},
        {Variant::UI1(255), "255"},
        {Variant::I1(-128), "-128"},
        {Variant::I8(std::numeric_limits<LONGLONG>::min()), "-9223372036854775808"},
        {Variant::UI8(std::numeric_limits<ULONGLONG>::max()), "18446744073709551615"},
        {Variant::Cy({-15000}), "-1.5"},
        {Variant::Cy({12345}), "1.2345"},
        {Variant::Cy({std::numeric_limits<LONGLONG>::min()}), "-922337203685477.5808"},
        {Variant::Bool(true), "-1"},
        {Variant::Bool(false), "0"},
        {Variant(), ""},
    };
    // A process locale with a decimal comma must not leak into the text.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // setlocale may return null, hence the "C" fallback; the returned name is copied because later
    // setlocale calls may overwrite that buffer.
    std::string saved = old ? old : "C";
    // If this locale is not installed, setlocale fails and leaves the locale as it was, so the
    // loop still passes but no longer checks for a decimal comma.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    for (const auto& c : cases)
        EXPECT_EQ(Text(c.v), c.text) << c.v.vt();
    // Restored before the remaining checks so later tests run under the original locale.
    std::setlocale(LC_NUMERIC, saved.c_str());

    // VARIANT_ALPHABOOL turns booleans into words instead of -1 and 0.
    EXPECT_EQ(Text(Variant::Bool(true), VARIANT_ALPHABOOL), "True");
    EXPECT_EQ(Text(Variant::Bool(false), VARIANT_ALPHABOOL), "False");
}

// Fractions round half to even (2.5 gives 2, 3.5 gives 4, -2.5 gives -2); values one past either
// end of the LONG range overflow; a decimal comma, a doubled sign, a lone point and an exponent
// without digits are mismatches.
TEST(VariantChangeType, TextToInt32) {
    const struct {
        const char* text;
        HRESULT hr;
        LONG value;
    } cases[] = {
        {"42", S_OK, 42},
        {"  -17 ", S_OK, -17},
        {"+8", S_OK, 8},
        {"2147483647", S_OK, 2147483647},
        {"-2147483648", S_OK, -2147483647 - 1},
        {"2.5", S_OK, 2},  // half to even
        {"3.5", S_OK, 4},
        {"-2.5", S_OK, -2},
        {"1e3", S_OK, 1000},
        {"2147483648", DISP_E_OVERFLOW, 0},
        {"-2147483649", DISP_E_OVERFLOW, 0},
        {"99999999999999999999", DISP_E_OVERFLOW, 0},
        {"1e400", DISP_E_OVERFLOW, 0},
        {"", DISP_E_TYPEMISMATCH, 0},
        {"   ", DISP_E_TYPEMISMATCH, 0},
        {"abc", DISP_E_TYPEMISMATCH, 0},
        {"12abc", DISP_E_TYPEMISMATCH, 0},
        {"1,5", DISP_E_TYPEMISMATCH, 0},
        {"--1", DISP_E_TYPEMISMATCH, 0},
        {".", DISP_E_TYPEMISMATCH, 0},
        {"1e", DISP_E_TYPEMISMATCH, 0},
    };
    for (const auto& c : cases) {
        Variant v(c.text);
        // out starts as -99 so that a failed conversion can be seen to leave the target untouched.
        Variant out(LONG{-99});
        EXPECT_EQ(Variant::ChangeType(&out, v, 0, VT_I4), c.hr) << c.text;
        if (c.hr == S_OK) {
            EXPECT_EQ(out.vt(), VT_I4) << c.text;
            EXPECT_EQ(out.lVal(), c.value) << c.text;
        } else {
            EXPECT_EQ(out, Variant(LONG{-99})) << "failure leaves the target: " << c.text;
        }
    }
    // A null Bstr converts no more than an empty text does.
    Variant nullText{Bstr()};
    EXPECT_EQ(nullText.ChangeType(VT_I4), DISP_E_TYPEMISMATCH);
}

// 255.4 rounds to 255 and fits a UI1, but 255.5 rounds to 256 and overflows; -0.6 rounds to -1 for
// a UI4. Currency 25000 is 2.5 and goes to 2, 35000 is 3.5 and goes to 4; 1.23456 scaled by 10000
// is 12345.6 and rounds to 12346. 9007199254740993 is 2^53 + 1, which a double cannot hold, so its
// exact result shows the text is not read through a double. 3e6 is past the last date the date
// test accepts.
TEST(VariantChangeType, NumberToNumberRoundsHalfToEvenAndReportsOverflow) {
    const struct {
        Variant v;
        VARTYPE vt;
        HRESULT hr;
        Variant expected;
    } cases[] = {
        {Variant(2.5), VT_I4, S_OK, Variant(LONG{2})},
        {Variant(-1.5), VT_I2, S_OK, Variant::I2(-2)},
        {Variant(255.4), VT_UI1, S_OK, Variant::UI1(255)},
        {Variant(255.5), VT_UI1, DISP_E_OVERFLOW, {}},
        {Variant(-0.6), VT_UI4, DISP_E_OVERFLOW, {}},
        {Variant(std::nan("")), VT_I4, DISP_E_OVERFLOW, {}},
        {Variant(9223372036854775808.0), VT_I8, DISP_E_OVERFLOW, {}},
        {Variant(LONG{-1}), VT_UI2, DISP_E_OVERFLOW, {}},
        {Variant(LONG{70000}), VT_I2, DISP_E_OVERFLOW, {}},
        {Variant::UI8(std::numeric_limits<ULONGLONG>::max()), VT_I8, DISP_E_OVERFLOW, {}},
        {Variant::UI4(4000000000u), VT_I8, S_OK, Variant::I8(4000000000)},
        {Variant::Cy({25000}), VT_I4, S_OK, Variant(LONG{2})},
        {Variant::Cy({35000}), VT_I4, S_OK, Variant(LONG{4})},
        {Variant(LONG{7}), VT_CY, S_OK, Variant::Cy({70000})},
        {Variant(1.23456), VT_CY, S_OK, Variant::Cy({12346})},
        {Variant(1e300), VT_CY, DISP_E_OVERFLOW, {}},
        {Variant(1e300), VT_R4, DISP_E_OVERFLOW, {}},
        {Variant::I2(3), VT_R8, S_OK, Variant(3.0)},
        {Variant(), VT_I4, S_OK, Variant(LONG{0})},
        {Variant::Bool(true), VT_I4, S_OK, Variant(LONG{-1})},
        {Variant::Bool(true), VT_UI1, S_OK, Variant::UI1(255)},
        {Variant(LONG{2}), VT_BOOL, S_OK, Variant::Bool(true)},
        {Variant(0.0), VT_BOOL, S_OK, Variant::Bool(false)},
        {Variant(" TRUE "), VT_BOOL, S_OK, Variant::Bool(true)},
        {Variant("false"), VT_BOOL, S_OK, Variant::Bool(false)},
        {Variant("0"), VT_BOOL, S_OK, Variant::Bool(false)},
        {Variant("yes"), VT_BOOL, DISP_E_TYPEMISMATCH, {}},
        {Variant("0.5"), VT_R8, S_OK, Variant(0.5)},
        {Variant("18446744073709551615"), VT_UI8, S_OK, Variant::UI8(18446744073709551615u)},
        {Variant("18446744073709551616"), VT_UI8, DISP_E_OVERFLOW, {}},
        {Variant("9007199254740993"), VT_I8, S_OK, Variant::I8(9007199254740993)},  // exact
        // Beyond the double range: the size of the number decides, not the exponent's sign.
        {Variant(std::string(400, '9')), VT_I4, DISP_E_OVERFLOW, {}},
        {Variant(std::string(400, '9')), VT_R8, DISP_E_OVERFLOW, {}},
        {Variant("1" + std::string(500, '0') + "e-100"), VT_R8, DISP_E_OVERFLOW, {}},
        {Variant("0." + std::string(400, '0') + "1"), VT_R8, S_OK, Variant(0.0)},
        {Variant("1e-400"), VT_R8, S_OK, Variant(0.0)},
        {Variant("-1e400"), VT_R8, DISP_E_OVERFLOW, {}},
        {Variant(43831.75), VT_DATE, S_OK, Variant::Date(43831.75)},
        {Variant(3e6), VT_DATE, DISP_E_OVERFLOW, {}},
    };
    for (const auto& c : cases) {
        Variant out;
        // For failing cases expected is left empty and only the result is compared.
        EXPECT_EQ(Variant::ChangeType(&out, c.v, 0, c.vt), c.hr) << c.v.vt() << "->" << c.vt;
        if (c.hr == S_OK) {
            EXPECT_EQ(out, c.expected) << c.v.vt() << "->" << c.vt;
        }
    }
}

// A date counts days from 12/30/1899 with the fraction as the time of day; for -1.25 the day is -1
// and the .25 counts away from zero, giving 6 AM. The range runs from -657434 (1/1/100) to the
// last second of 2958465 (12/31/9999), and times round to the nearest second, so 86399.6 seconds
// rolls into the next day.
TEST(VariantChangeType, DatesHaveOneFixedTextFormThatReadsBack) {
    const struct {
        DATE date;
        const char* text;
    } cases[] = {
        {43831.0, "1/1/2020 12:00:00 AM"},
        {43831.5, "1/1/2020 12:00:00 PM"},
        {46369.0 + (13 * 3600 + 40 * 60 + 44) / 86400.0, "12/13/2026 1:40:44 PM"},
        {0.0, "12/30/1899 12:00:00 AM"},
        {-1.25, "12/29/1899 6:00:00 AM"},  // the time counts away from zero
        {-657434.0, "1/1/100 12:00:00 AM"},
        {2958465.0 + 86399.0 / 86400.0, "12/31/9999 11:59:59 PM"},
        {43831.0 + 0.4 / 86400.0, "1/1/2020 12:00:00 AM"},      // to the nearest second
        {43831.0 + 86399.6 / 86400.0, "1/2/2020 12:00:00 AM"},  // rounds into the next day
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text(Variant::Date(c.date)), c.text);
        Variant back(c.text);
        ASSERT_EQ(back.ChangeType(VT_DATE), S_OK) << c.text;
        // The text holds whole seconds, so reading it back may differ by up to the half second
        // lost in rounding; 0.6 s leaves some slack.
        EXPECT_NEAR(back.date(), c.date, 0.6 / 86400.0) << c.text;
    }
    // One day before the range, one day after it and NaN have no text form and fail with
    // E_INVALIDARG.
    for (DATE bad : {-657435.0, 2958466.0, std::nan("")}) {
        EXPECT_EQ(Text(Variant::Date(bad)), "error " + std::to_string(E_INVALIDARG)) << bad;
    }
}

// The month comes first, 2/29 is valid only in a leap year, years need four digits, and a 24-hour
// time may stand without AM or PM but 13 with PM is refused; a time alone gives a fraction of day
// 0. "2/29/2020 23:30" is 43890 plus 23.5/24.
TEST(VariantChangeType, TextToDateAcceptsTheDateTheTimeOrBoth) {
    const struct {
        const char* text;
        HRESULT hr;
        DATE date;
    } cases[] = {
        {"1/1/2020", S_OK, 43831.0},
        {"2/29/2020 23:30", S_OK, 43890.0 + 23.5 / 24},
        {"12:00:00 PM", S_OK, 0.5},
        {"  1/1/2020   6:00 am ", S_OK, 43831.25},
        {"12/29/1899 6:00:00 AM", S_OK, -1.25},
        {"2/29/2021", DISP_E_TYPEMISMATCH, 0},
        {"13/1/2020", DISP_E_TYPEMISMATCH, 0},
        {"1/1/99", DISP_E_TYPEMISMATCH, 0},
        {"1/1/2020 24:00:00", DISP_E_TYPEMISMATCH, 0},
        {"1/1/2020 13:00:00 PM", DISP_E_TYPEMISMATCH, 0},
        {"1/1/2020 1:60", DISP_E_TYPEMISMATCH, 0},
        {"1/1/2020 x", DISP_E_TYPEMISMATCH, 0},
        {"2020-01-01", DISP_E_TYPEMISMATCH, 0},
        {"", DISP_E_TYPEMISMATCH, 0},
    };
    for (const auto& c : cases) {
        Variant v(c.text);
        EXPECT_EQ(v.ChangeType(VT_DATE), c.hr) << c.text;
        if (c.hr == S_OK) {
            EXPECT_NEAR(v.date(), c.date, 1e-9) << c.text;
        }
    }
}

// Null and Error convert to no other type; array or by-reference flags, DECIMAL and unknown type
// numbers are bad types rather than mismatches; VT_NULL and VT_EMPTY as targets accept the text.
TEST(VariantChangeType, NullErrorAndUnsupportedTypes) {
    Variant out;
    EXPECT_EQ(Variant::ChangeType(&out, Variant::Null(), 0, VT_I4), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(Variant::ChangeType(&out, Variant::Null(), 0, VT_BSTR), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(Variant::ChangeType(&out, Variant::Error(5), 0, VT_I4), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(Variant::ChangeType(&out, Variant(LONG{5}), 0, VT_ERROR), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(Variant::ChangeType(&out, Variant(LONG{1}), 0, VT_ARRAY | VT_I4), DISP_E_BADVARTYPE);
    EXPECT_EQ(Variant::ChangeType(&out, Variant(LONG{1}), 0, VT_BYREF | VT_I4), DISP_E_BADVARTYPE);
    EXPECT_EQ(Variant::ChangeType(&out, Variant(LONG{1}), 0, VT_DECIMAL), DISP_E_BADVARTYPE);
    EXPECT_EQ(Variant::ChangeType(&out, Variant(LONG{1}), 0, 99), DISP_E_BADVARTYPE);
    EXPECT_EQ(Variant::ChangeType(&out, Variant("x"), 0, VT_NULL), S_OK);
    EXPECT_EQ(out.vt(), VT_NULL);
    EXPECT_EQ(Variant::ChangeType(&out, Variant("x"), 0, VT_EMPTY), S_OK);
    EXPECT_EQ(out.vt(), VT_EMPTY);
}

TEST(VariantChangeType, ByReferenceSourcesConvertWhatTheyPointAt) {
    LONG n = 12;
    Variant ref = Variant::ByRef(VT_I4, &n);
    Variant out;
    // The conversion reads the LONG that ref points at, giving "12".
    ASSERT_EQ(Variant::ChangeType(&out, ref, 0, VT_BSTR), S_OK);
    EXPECT_EQ(out.bstrVal().Str(), "12");
    ASSERT_EQ(ref.ChangeType(VT_R8), S_OK);  // in place: the reference becomes a value
    EXPECT_EQ(ref, Variant(12.0));
}

// Conversion to text asks the object for its DISPID_VALUE property, found through IDispatch
// whether the Variant holds IUnknown or IDispatch; VARIANT_NOVALUEPROP turns that off, a failing
// Invoke's error is passed through, and an object without IDispatch or a null pointer is a
// mismatch.
TEST(VariantChangeType, ObjectsGiveTheirDefaultValue) {
    ComPtr<ValueObject> obj = ValueObject::CreateObject(Variant(2.5));
    Variant v(static_cast<IUnknown*>(obj->Identity()));
    EXPECT_EQ(Text(v), "2.5");
    EXPECT_EQ(Text(Variant(static_cast<IDispatch*>(obj.Get()))), "2.5");
    EXPECT_EQ(Text(v, VARIANT_NOVALUEPROP), "error " + std::to_string(DISP_E_TYPEMISMATCH));

    ComPtr<ValueObject> failing = ValueObject::CreateObject(Variant(), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(Text(Variant(failing->Identity())), "error " + std::to_string(DISP_E_MEMBERNOTFOUND));
    ComPtr<PlainObject> plain = PlainObject::CreateObject();
    EXPECT_EQ(Text(Variant(plain->Identity())), "error " + std::to_string(DISP_E_TYPEMISMATCH));
    EXPECT_EQ(Text(Variant(static_cast<IUnknown*>(nullptr))),
              "error " + std::to_string(DISP_E_TYPEMISMATCH));

    // Between object types: a query for the interface.
    Variant d;
    // Between object types the conversion queries the interface, so d holds the object's own
    // IDispatch pointer.
    EXPECT_EQ(Variant::ChangeType(&d, v, 0, VT_DISPATCH), S_OK);
    EXPECT_EQ(d.pdispVal(), static_cast<IDispatch*>(obj.Get()));
    EXPECT_EQ(Variant::ChangeType(&d, Variant(plain->Identity()), 0, VT_DISPATCH), E_NOINTERFACE);
    // A number does not become an object.
    EXPECT_EQ(Variant::ChangeType(&d, Variant(LONG{1}), 0, VT_UNKNOWN), DISP_E_TYPEMISMATCH);
    d.Clear();
    v.Clear();
    // With both Variants cleared only the test's ComPtr holds the object, so no conversion kept an
    // extra reference.
    EXPECT_EQ(obj->Refs(), 1u);
}

}  // namespace
