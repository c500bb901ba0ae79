/*
 * Tests ParseSetupInfo on entries of the form Name="value". A star after '=' clears the entry's
 * flag, a doubled quote inside a value reads as one quote, and text that cannot form an entry is
 * skipped without ending the parse.
 */
#include <gtest/gtest.h>

#include "pipeline/adapter/SetupInfo.h"

namespace vora::adapter {
namespace {

TEST(SetupInfo, FindsEachEntryWithItsMarkAndValue) {
    struct Case {
        const char* text;
        std::vector<SetupField> fields;
    } cases[] = {
        {"", {}},
        {"A=*\"x\";B=\"say \"\"hi\"\"\"", {{"A", false, "x"}, {"B", true, "say \"hi\""}}},
        {"Paper Speed=**\"3\";", {{"Paper Speed", false, "3"}}},
        {"A=\"x\"; B=\"y\";\tC=\"z\"", {{"A", true, "x"}, {"B", true, "y"}, {"C", true, "z"}}},
        {"A=x;B=\"y\"", {{"B", true, "y"}}},          // an unquoted value is skipped
        {"A=\"x\"junk;B=\"y\"", {{"B", true, "y"}}},  // the quote must end the entry
        {"A=\"open", {}},
        {"A=\"\";B=\"\"\"\"", {{"A", true, ""}, {"B", true, "\""}}},
        {"noise!!A_1=\"v;w\"", {{"A_1", true, "v;w"}}},
        {"A =\"x\"", {{"A ", true, "x"}}},  // blanks inside and after a name belong to it
        {" =\"x\"", {}},
        {"=\"x\";B=\"y\"", {{"B", true, "y"}}},
        {"A=\"x\"\"\";", {{"A", true, "x\""}}},
        {"A=\"<&>\001\"", {{"A", true, "<&>\001"}}},
    };
    // The cases show that a name is made of the word characters and blanks just before '=', so
    // "noise!!" is dropped ahead of A_1. A name that is only a blank, or empty, gives no entry,
    // and a ';' inside quotes stays in the value.
    for (const Case& c : cases)
        EXPECT_EQ(ParseSetupInfo(c.text), c.fields) << c.text;
}

// A megabyte with no '=' and 100000 broken entries must both finish quickly. Rescanning from every
// possible start would take quadratic time.
TEST(SetupInfo, LongTextsWithoutEntriesTakeLinearTime) {
    std::string text(1 << 20, 'a');
    EXPECT_TRUE(ParseSetupInfo(text).empty());
    std::string eq;
    // Each piece opens a value that the next quote closes with junk right after it, so no entry
    // ever completes.
    for (int i = 0; i < 100000; ++i)
        eq += "a=\"b";
    EXPECT_TRUE(ParseSetupInfo(eq).empty());
}

}  // namespace
}  // namespace vora::adapter
