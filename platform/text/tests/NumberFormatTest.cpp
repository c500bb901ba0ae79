/*
 * Checks the number helpers against printf in the C locale. It then switches both the C locale and
 * the C++ global locale to comma decimals through the CommaLocale fixture, and checks that the
 * helpers still write and accept only a dot. Each value is formatted at several precisions in
 * general and fixed style. The shortest form must parse back to the same double.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <locale>

#include "platform/text/NumberFormat.h"

using namespace vora::text;

namespace {

// The '*' takes the precision from the argument list. 512 bytes fit even 1e300 in fixed style,
// which has 301 integer digits plus the decimals.
std::string Printf(const char* format, int precision, double v) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, precision, v);
    return buffer;
}

// The values cover signed zero, a subnormal, very large and very small magnitudes, and 99.995.
// That last one has no exact binary form, so its rounding shows whether the exact stored value is
// followed.
const double kValues[] = {0.0,  -0.0,    0.25,   -0.125, 1.0 / 3,   2.5,     1e20,
                          1e-7, 123.456, 99.995, 1e300,  -4.9e-324, 65535.0, 0.5};

// Commas for decimals and dots for thousands, as a German user's settings give.
struct CommaNumpunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

// Switches the process to a comma-decimal locale as Qt does at start-up: the C locale
// when the machine has such a locale, and always the C++ global locale.
class CommaLocale : public ::testing::Test {
  protected:
    void SetUp() override {
        // The string returned by setlocale may be overwritten by the next call, so it is copied
        // before the locale is changed.
        savedC_ = std::setlocale(LC_ALL, nullptr);
        // The names are tried in turn until the machine accepts one; the flag lets the test assert
        // printf's comma only when a switch happened.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE"}) {
            if (std::setlocale(LC_ALL, name)) {
                cLocaleSwitched_ = true;
                break;
            }
        }
        // locale::global returns the previous global locale, kept for TearDown. The new locale
        // owns the facet allocated here.
        savedCpp_ = std::locale::global(std::locale(std::locale::classic(), new CommaNumpunct));
    }
    void TearDown() override {
        std::setlocale(LC_ALL, savedC_.c_str());
        std::locale::global(savedCpp_);
    }

    bool cLocaleSwitched_ = false;

  private:
    std::string savedC_;
    std::locale savedCpp_;
};

}  // namespace

TEST(NumberFormat, MatchesPrintfInTheCLocale) {
    for (double v : kValues) {
        for (int p : {1, 6, 15, 17})
            EXPECT_EQ(FormatDoubleGeneral(v, p), Printf("%.*g", p, v));
        for (int p : {0, 2, 6})
            EXPECT_EQ(FormatDoubleFixed(v, p), Printf("%.*f", p, v));
        // The shortest form must hold enough digits to parse back to exactly the same double.
        EXPECT_EQ(ParseDouble(FormatDouble(v)), v);
    }
    // With precision 0 the general style still writes one significant digit, so 0.25 becomes
    // "0.2", as printf writes it.
    EXPECT_EQ(FormatDoubleGeneral(0.25, 0), "0.2");  // precision 0 counts as 1, as in printf
    // A negative fixed precision acts as 0. 2.5 then rounds to the even neighbour, giving "2".
    EXPECT_EQ(FormatDoubleFixed(2.5, -3), "2");
}

TEST(NumberFormat, ShortestFormsAndIntegers) {
    EXPECT_EQ(FormatDouble(0.25), "0.25");
    EXPECT_EQ(FormatDouble(0.1), "0.1");
    EXPECT_EQ(FormatDouble(-0.0), "-0");
    EXPECT_EQ(FormatDouble(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(FormatInteger(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(FormatUnsigned(std::numeric_limits<uint64_t>::max()), "18446744073709551615");
}

TEST(NumberFormat, ParsesOnlyWholeDotDecimalTexts) {
    EXPECT_EQ(ParseDouble("0.25"), 0.25);
    EXPECT_EQ(ParseDouble("-1e3"), -1000.0);
    EXPECT_EQ(ParseInteger("-9223372036854775808"), std::numeric_limits<int64_t>::min());
    for (const char* bad : {"", " 1", "1 ", "0,25", "1.5x", "+", "."})
        EXPECT_EQ(ParseDouble(bad), std::nullopt) << bad;
    for (const char* bad : {"", "1.5", "9223372036854775808", "12a", "0x10"})
        EXPECT_EQ(ParseInteger(bad), std::nullopt) << bad;
}

TEST_F(CommaLocale, NeverWritesOrExpectsADecimalComma) {
    // The check on printf only runs when a C locale with commas exists on this machine.
    if (cLocaleSwitched_) {
        // The trap these helpers exist for: the C library now writes commas.
        EXPECT_EQ(Printf("%.*g", 6, 0.25), "0,25");
    }
    EXPECT_EQ(FormatDouble(0.25), "0.25");
    EXPECT_EQ(FormatDoubleGeneral(1234567.25, 15), "1234567.25");
    EXPECT_EQ(FormatDoubleFixed(-0.5, 2), "-0.50");
    EXPECT_EQ(FormatInteger(1234567), "1234567");
    EXPECT_EQ(ParseDouble("0.25"), 0.25);
    // A comma is refused even while the process locale uses it as the decimal point.
    EXPECT_EQ(ParseDouble("0,25"), std::nullopt);
}
