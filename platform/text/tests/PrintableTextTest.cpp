#include <gtest/gtest.h>

#include "platform/text/PrintableText.h"

using vora::text::PrintableText;

TEST(PrintableText, ControlsBackslashesAndMalformedBytesAreEscapedAndLettersKept) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"plain/VorStorage.so", "plain/VorStorage.so"},
        {"two\nlines", "two\\nlines"},
        {"cr\rtab\t", "cr\\rtab\\t"},
        {"back\\slash", "back\\\\slash"},
        {"\x1B[31mred", "\\x1B[31mred"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"del\x7F", "del\\x7F"},
        {"c1\xC2\x9B", "c1\\xC2\\x9B"},                            // U+009B, a terminal's CSI
        {"caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},  // é and € stay
        {"latin1 caf\xE9", "latin1 caf\\xE9"},
        {"cut \xE2\x82", "cut \\xE2\\x82"},
        {"\xEF\xBF\xBD is a letter", "\xEF\xBF\xBD is a letter"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PrintableText(c.in), c.out) << c.out;
    }
}
