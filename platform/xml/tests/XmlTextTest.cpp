/*
 * Tests the XML layer's text and name checks. SanitizeXmlText must keep everything XML text may
 * carry: markup characters, tab, line feed, carriage return and well-formed multi-byte sequences.
 * Everything else becomes the replacement sequence. IsXmlNcName must refuse the empty name, a
 * leading digit or hyphen, spaces, markup characters, colons and an embedded NUL.
 * SplitQualifiedName must split at a single colon, and both sides must be non-empty.
 */
#include "platform/xml/XmlText.h"

#include <gtest/gtest.h>

namespace vora::xml {
namespace {

TEST(SanitizeXmlText, KeepsWhatXmlCarriesAndReplacesTheRest) {
    // This is the replacement sequence the sanitizer emits. Malformed sequences below expect one
    // replacement per byte, but each of the two well-formed noncharacters expects one replacement
    // for its three bytes.
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        std::string in, out;
    } cases[] = {
        {"plain & <markup> \"quoted\"", "plain & <markup> \"quoted\""},
        {"tab\tlf\ncr\r", "tab\tlf\ncr\r"},
        {std::string("nul\0x", 5), "nul" + fffd + "x"},
        {"\x01\x08\x0B\x0C\x1F", fffd + fffd + fffd + fffd + fffd},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"\xEF\xBF\xBE\xEF\xBF\xBF", fffd + fffd},        // U+FFFE, U+FFFF
        {"\xED\xA0\x80", fffd + fffd + fffd},             // encoded surrogate
        {"\xC0\xAF", fffd + fffd},                        // overlong
        {"a\xE2\x82", "a" + fffd + fffd},                 // cut-off sequence
        {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},  // above U+10FFFF
        {"\x80z", fffd + "z"},                            // lone continuation byte
    };
    for (const Case& c : cases)
        EXPECT_EQ(SanitizeXmlText(c.in), c.out) << c.in;
}

TEST(XmlNames, AcceptOnlyXmlNames) {
    EXPECT_TRUE(IsXmlNcName("track"));
    EXPECT_TRUE(IsXmlNcName("check-electrode"));
    EXPECT_TRUE(IsXmlNcName("_a.b"));
    for (const char* bad : {"", "1abc", "a b", "a<b", "a:b", "-x", "a&b"}) {
        EXPECT_FALSE(IsXmlNcName(bad)) << bad;
    }
    // The explicit length keeps the NUL inside the view; a C string would end at it.
    EXPECT_FALSE(IsXmlNcName(std::string_view("a\0b", 3)));

    std::string_view prefix, local;
    EXPECT_TRUE(SplitQualifiedName("dt:dt", &prefix, &local));
    EXPECT_EQ(prefix, "dt");
    EXPECT_EQ(local, "dt");
    // A name without a colon succeeds with an empty prefix.
    EXPECT_TRUE(SplitQualifiedName("t", &prefix, &local));
    EXPECT_EQ(prefix, "");
    for (const char* bad : {":a", "a:", "a:b:c", ""}) {
        EXPECT_FALSE(SplitQualifiedName(bad, &prefix, &local)) << bad;
    }
}

}  // namespace
}  // namespace vora::xml
