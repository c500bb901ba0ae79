/*
 * Tests that a label format is kept only if it holds exactly one floating conversion (f, e or g in
 * either case) with flags, width, precision and literal %%. Anything else becomes "%.0f".
 * FormatLabel multiplies the value by the scale and always writes a decimal point.
 */
#include "visual/geometry/LabelFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace vora::visual {
namespace {

TEST(LabelFormat, AcceptsOneFloatingConversionAndFallsBackOtherwise) {
    struct Case {
        const char* format;
        const char* checked;
    };
    const Case cases[] = {
        {"%0.2f", "%0.2f"},   {"%.0f", "%.0f"},     {"%+8.3e", "%+8.3e"},
        {"%g bpm", "%g bpm"}, {"%.1f%%", "%.1f%%"}, {"%-#12.2G", "%-#12.2G"},
        {"%d", "%.0f"},       {"%s", "%.0f"},       {"%n", "%.0f"},
        {"%f %f", "%.0f"},    {"%*f", "%.0f"},      {"%.*f", "%.0f"},
        {"%123f", "%.0f"},    {"%.100f", "%.0f"},   {"%lf", "%.0f"},
        {"no value", "%.0f"}, {"", "%.0f"},         {"%", "%.0f"},
        {"%%", "%.0f"},       {"100%", "%.0f"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckedLabelFormat(c.format), c.checked) << c.format;
}

TEST(LabelFormat, ScalesTheValueUnlessTheScaleIsOne) {
    EXPECT_EQ(FormatLabel("%0.2f", 25, 0.01), "0.25");
    EXPECT_EQ(FormatLabel("%.0f", 210, 1.0), "210");
    EXPECT_EQ(FormatLabel("%.1f%%", 50, 1.0), "50.0%");
    // A 99-wide field of a value near the double maximum must still come out whole.
    EXPECT_EQ(FormatLabel("%99.99f", 1e308, 1.0).size() >= 99, true);
}

TEST(LabelFormat, DecimalPointWhateverTheProcessLocale) {
    // The locale is restored before the assertion, so a failing check cannot leave later tests
    // running with a comma decimal.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no comma-decimal locale installed";
    const std::string text = FormatLabel("%0.2f", 25, 0.01);
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(text, "0.25");
}

}  // namespace
}  // namespace vora::visual
