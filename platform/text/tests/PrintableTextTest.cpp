#include <gtest/gtest.h>

#include "platform/text/PrintableText.h"

using vora::text::PrintableMessage;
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
        {"nel\xC2\x85", "nel\\xC2\\x85"},                          // U+0085, a line break
        {"caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},  // é and € stay
        {"latin1 caf\xE9", "latin1 caf\\xE9"},
        {"cut \xE2\x82", "cut \\xE2\\x82"},
        {"\xEF\xBF\xBD is a letter", "\xEF\xBF\xBD is a letter"},
        // Bidirectional controls would turn the rest of the line around.
        {"x\xE2\x80\xAEgpj.vor", "x\\u202Egpj.vor"},  // right-to-left override
        {"\xE2\x80\xAA\xE2\x80\xAB\xE2\x80\xAC\xE2\x80\xAD", "\\u202A\\u202B\\u202C\\u202D"},
        {"\xE2\x81\xA6\xE2\x81\xA7\xE2\x81\xA8\xE2\x81\xA9", "\\u2066\\u2067\\u2068\\u2069"},
        {"\xE2\x80\x8E\xE2\x80\x8F\xD8\x9C", "\\u200E\\u200F\\u061C"},   // marks
        {"line\xE2\x80\xA8para\xE2\x80\xA9", "line\\u2028para\\u2029"},  // separators
        {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D.vor",
         "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D.vor"},  // Hebrew stays
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PrintableText(c.in), c.out) << c.out;
    }
}

// A message keeps its own lines and passes names already made printable unchanged; what
// slipped in raw still cannot drive the terminal or turn the line around.
TEST(PrintableText, AMessageKeepsItsLinesAndEscapesTheRest) {
    const std::string name = "x\n\xE2\x80\xAE\x1B\\\xE9.vor";
    const std::string message = "2 files could not be opened:\n\t" + PrintableText(name);
    EXPECT_EQ(PrintableMessage(message), message);
    EXPECT_EQ(PrintableMessage("a\xE2\x80\xAE"
                               "b\x1B[2J\r\xE9\nc\\d"),
              "a\\u202Eb\\x1B[2J\\r\\xE9\nc\\d");
}
