/*
 * Checks the ASCII-only case helpers: a three-way comparison and equality that fold only A-Z and
 * a-z, a map comparator that merges keys differing only in letter case, and upper and lower
 * conversions that leave every other byte alone.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/text/AsciiCase.h"

using namespace vora::text;

TEST(AsciiCase, ComparesLettersWithoutCaseAndEverythingElseAsBytes) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"Software", "SOFTWARE", 0},
        {"abc", "abd", -1},
        {"ab", "abc", -1},
        {"", "", 0},
        {"b", "A", 1},
        {"_", "a", 1},                // folded upward
        {"\xC3\xA4", "\xC3\x84", 1},  // ä and Ä are not ASCII: compared as bytes
        {"a\x80", "A\x7F", 1},        // bytes compare unsigned
    };
    for (const Case& c : cases) {
        const int r = CompareIgnoreCaseAscii(c.a, c.b);
        // (r > 0) - (r < 0) reduces any magnitude to -1, 0 or 1, so only the sign is fixed; r = 7
        // gives 1 - 0 = 1.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
        // Equality must agree with the comparison returning zero, for every case.
        EXPECT_EQ(EqualsIgnoreCaseAscii(c.a, c.b), c.sign == 0);
    }
}

TEST(AsciiCase, MapKeysIgnoreCase) {
    std::map<std::string, int, LessIgnoreCaseAscii> m;
    m["CurVer"] = 1;
    m["curver"] = 2;
    m["Parser"] = 3;
    EXPECT_EQ(m.size(), 2u);
    EXPECT_EQ(m.find(std::string_view("CURVER"))->second, 2);
    // operator[] on an equivalent key assigns the value but keeps the key first stored, so the
    // spelling stays "CurVer" while the value is 2.
    EXPECT_EQ(m.begin()->first, "CurVer");
}

TEST(AsciiCase, ChangesOnlyAsciiLetters) {
    EXPECT_EQ(ToUpperAscii("ab12_z\xC3\xA4.vof"), "AB12_Z\xC3\xA4.VOF");
    EXPECT_EQ(ToLowerAscii("AZ@[\xC3\x84"), "az@[\xC3\x84");
}
