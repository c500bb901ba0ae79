/*
 * Checks conversions among UTF-8, UTF-16 and UTF-16 as little-endian bytes. Well-formed text of
 * every sequence length must round-trip. Malformed UTF-8 gives one U+FFFD per maximal subpart, and
 * lone surrogates or an odd trailing byte in UTF-16 each give one. kFffd holds U+FFFD encoded as
 * UTF-8.
 */
#include <gtest/gtest.h>

#include "platform/text/Unicode.h"

using namespace vora::text;

namespace {
const std::string kFffd = "\xEF\xBF\xBD";
std::string Repeat(const std::string& s, int n) {
    std::string out;
    while (n-- > 0)
        out += s;
    return out;
}
}  // namespace

TEST(Unicode, RoundTripsEveryLengthOfSequence) {
    const std::string text = "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // A é € 😀
    EXPECT_EQ(Utf8ToUtf16(text), u"A\u00E9\u20AC\U0001F600");
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(text)), text);

    const std::string le = Utf8ToUtf16Le(text);
    // Each 16-bit unit is written low byte first; U+1F600 becomes the surrogate pair D83D DE00,
    // giving ten bytes in all.
    EXPECT_EQ(le, std::string("A\0\xE9\0\xAC\x20\x3D\xD8\x00\xDE", 10));
    EXPECT_EQ(Utf16LeToUtf8(le), text);
    // The explicit length keeps the NUL unit, which must survive as a one-byte NUL rather than end
    // the text.
    EXPECT_EQ(Utf16LeToUtf8(std::string("\0\0", 2)), std::string(1, '\0'));
}

TEST(Unicode, MalformedUtf8BecomesReplacementPerMaximalSubpart) {
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {"\x80", kFffd},
        {"a\xC3", "a" + kFffd},  // cut off at the end
        {"\xE2\x82"
         "A",
         kFffd + "A"},                           // cut off before a new character
        {"\xC0\xAF", Repeat(kFffd, 2)},          // overlong
        {"\xE0\x80\x80", Repeat(kFffd, 3)},      // overlong three-byte form
        {"\xED\xA0\x80", Repeat(kFffd, 3)},      // encoded surrogate
        {"\xF4\x90\x80\x80", Repeat(kFffd, 4)},  // above U+10FFFF
        {"\xF0\x9F\x98", kFffd},                 // four-byte form cut off
        {"\xFE\xFF", Repeat(kFffd, 2)},
        {"ok", "ok"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SanitizeUtf8(c.in), c.out);
        // The trip through UTF-16 must give the same replacements as SanitizeUtf8, so both paths
        // treat malformed input alike.
        EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(c.in)), c.out);
    }
}

TEST(Unicode, MalformedUtf16BecomesReplacement) {
    EXPECT_EQ(Utf16ToUtf8(u"\xD800"
                          u"A"),
              kFffd + "A");                           // high surrogate without low
    EXPECT_EQ(Utf16ToUtf8(u"A\xDC00"), "A" + kFffd);  // low surrogate alone
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD83D))), kFffd);
    // Three bytes give one full unit, 'A', and a leftover byte, which becomes one replacement.
    EXPECT_EQ(Utf16LeToUtf8(std::string("A\0B", 3)), "A" + kFffd);  // odd trailing byte

    std::string surrogate;
    // AppendUtf8 writes U+FFFD for a surrogate code point and for a value above U+10FFFF, instead
    // of encoding them.
    AppendUtf8(surrogate, 0xDFFF);
    AppendUtf8(surrogate, 0x110000);
    EXPECT_EQ(surrogate, kFffd + kFffd);
}
