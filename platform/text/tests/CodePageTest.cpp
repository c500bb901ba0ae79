/*
 * Checks conversion between Windows code pages and UTF-8. The built-in single-byte tables for 1252
 * and 1250 are checked in three ways: against chosen bytes, against glibc iconv byte by byte, and
 * by a round trip of all 256 bytes. The other supported pages are checked for converting text and
 * for putting U+FFFD where input cannot be decoded. Unsupported pages give nullopt rather than
 * text. U8 lets each expectation be written as a code point and compared as UTF-8.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include "platform/text/CodePage.h"
#include "platform/text/Unicode.h"

using namespace vora::text;

namespace {

std::string U8(char32_t cp) {
    std::string s;
    AppendUtf8(s, cp);
    return s;
}

// The character glibc gives for one byte, or nullopt when it has none.
std::optional<char32_t> IconvByte(const char* charset, unsigned char byte) {
    // UTF-32LE makes one decoded character exactly four output bytes, which the return assembles
    // low byte first.
    iconv_t cd = iconv_open("UTF-32LE", charset);
    // If glibc lacks the charset, every byte comes back as nullopt, so the undefined count checked
    // below would be 256 and the test would fail.
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    char in[1] = {static_cast<char>(byte)};
    unsigned char out[8] = {};
    char* ip = in;
    char* op = reinterpret_cast<char*>(out);
    size_t il = 1, ol = sizeof out;
    const size_t r = iconv(cd, &ip, &il, &op, &ol);
    iconv_close(cd);
    // ol starts at 8 and drops by 4 per character written, so anything but 4 left means no
    // character or more than one; either case, like an iconv error, counts as undefined.
    if (r == static_cast<size_t>(-1) || ol != 4)
        return std::nullopt;
    return char32_t(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
}

}  // namespace

TEST(CodePage, BuiltInPagesMapTheBytesTheOriginalDoes) {
    struct Case {
        UINT page;
        unsigned char byte;
        char32_t expected;
    } cases[] = {
        {1252, 0x80, 0x20AC},
        {1252, 0x9F, 0x0178},
        {1252, 0xE9, 0x00E9},
        // The five bytes 1252 leaves undefined keep their own value.
        {1252, 0x81, 0x0081},
        {1252, 0x8D, 0x008D},
        {1252, 0x8F, 0x008F},
        {1252, 0x90, 0x0090},
        {1252, 0x9D, 0x009D},
        {1250, 0xA5, 0x0104},
        {1250, 0x80, 0x20AC},
        {1250, 0xFF, 0x02D9},
        {1250, 0x81, 0x0081},
        {1250, 0x83, 0x0083},
        {1250, 0x88, 0x0088},
        {1250, 0x90, 0x0090},
        {1250, 0x98, 0x0098},
        {1252, 0x00, 0x0000},
        {1250, 0x41, 0x0041},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CodePageToUtf8(c.page, std::string(1, char(c.byte))), U8(c.expected))
            << c.page << " byte " << int(c.byte);
    }
}

TEST(CodePage, BuiltInTablesAgreeWithIconvWhereverItDefinesAByte) {
    for (auto [page, charset] : {std::pair{1252u, "CP1252"}, std::pair{1250u, "CP1250"}}) {
        int undefined = 0;
        for (int b = 0; b < 256; ++b) {
            // Dereferencing is sound here only because the built-in pages are expected to give
            // text for every byte.
            const std::string ours = *CodePageToUtf8(page, std::string(1, char(b)));
            if (auto theirs = IconvByte(charset, static_cast<unsigned char>(b))) {
                EXPECT_EQ(ours, U8(*theirs)) << page << " byte " << b;
            } else {
                ++undefined;
                // Where iconv defines no character, the built-in table must map the byte to the
                // code point of the same value, e.g. 0x81 to U+0081.
                EXPECT_EQ(ours, U8(char32_t(b))) << page << " byte " << b;
            }
        }
        // Exactly five bytes per page are undefined, matching the five listed for each page above.
        EXPECT_EQ(undefined, 5) << page;
    }
}

TEST(CodePage, BuiltInPagesRoundTripEveryByte) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(char(b));
    for (UINT page : {1252u, 1250u}) {
        // One string of all 256 bytes makes the round trip catch any two bytes mapped to the same
        // character.
        const std::string utf8 = *CodePageToUtf8(page, all);
        EXPECT_EQ(Utf8ToCodePage(page, utf8), all) << page;
    }
}

TEST(CodePage, SupportsTheWindowsPagesAndNothingElse) {
    for (UINT page : {1252u, 1250u, 874u, 932u, 936u, 949u, 950u, 1251u, 1253u, 1254u, 1255u, 1256u,
                      1257u, 1258u}) {
        EXPECT_TRUE(IsCodePageSupported(page)) << page;
        // ASCII text passes through unchanged on every supported page, single-byte or multi-byte.
        EXPECT_EQ(CodePageToUtf8(page, "abc"), "abc") << page;
    }
    // 0 and 1 are the file's shorthands, which the reader resolves before asking.
    for (UINT page : {0u, 1u, 99u, 437u, 1249u, 1259u, 65001u, 0xFFFFFFFFu}) {
        EXPECT_FALSE(IsCodePageSupported(page)) << page;
        // An unsupported page gives nullopt, never an empty string, so callers can tell a refused
        // page from empty input.
        EXPECT_EQ(CodePageToUtf8(page, "abc"), std::nullopt) << page;
    }
}

TEST(CodePage, IconvPagesConvertAndReplaceWhatTheyCannot) {
    const std::string fffd = U8(kReplacementCharacter);
    struct Case {
        UINT page;
        std::string bytes;
        std::string expected;
    } cases[] = {
        {1251, "\xCF\xF0\xE8", "При"},
        {932, "\x93\xFA\x96\x7B", "日本"},
        {936, "\xC4\xE3", "你"},
        {949, "\xB0\xA1", "가"},
        {950, "\xA4\x40", "一"},
        {874, "\xA1", "ก"},
        {1255, "\xE0\xE1", "אב"},
        // Undefined byte in the middle: replaced, the rest kept.
        {1253,
         "a\xAA"
         "b",
         "a" + fffd + "b"},
        // A double-byte character cut off by the end of the text.
        {932, "A\x93", "A" + fffd},
        // A lead byte followed by a byte that cannot trail it.
        {932,
         "\x81\x20"
         "B",
         fffd + " B"},
        // Stateful page: the pending base letter is flushed before the replacement.
        {1258, "a\xEC", "\xC3\xA1"},
        {1255, "\xE0\xFF\xE1", "א" + fffd + "ב"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CodePageToUtf8(c.page, c.bytes), c.expected) << c.page;
}

TEST(CodePage, NeverTurnsANonEmptyTextIntoAnEmptyOne) {
    for (UINT page : {1252u, 1250u, 932u, 936u, 949u, 950u, 874u, 1253u, 1255u, 1258u}) {
        for (int b = 0; b < 256; ++b) {
            // Every single byte decodes to something, a character or U+FFFD, so a non-empty input
            // never comes back empty.
            EXPECT_FALSE(CodePageToUtf8(page, std::string(1, char(b)))->empty())
                << page << " byte " << b;
        }
        // Empty input still gives empty output, not nullopt.
        EXPECT_EQ(CodePageToUtf8(page, ""), "") << page;
    }
}

TEST(CodePage, Utf8ToBuiltInPageUsesTheDefaultCharacterForTheRest) {
    // Characters the page cannot hold become '?', and each character takes one byte, so byte
    // positions follow character positions.
    EXPECT_EQ(Utf8ToCodePage(1252, "Caf\xC3\xA9 \xE2\x82\xAC \xC4\x84"), "Caf\xE9 \x80 ?");
    EXPECT_EQ(Utf8ToCodePage(1250, "\xC4\x84 \xE2\x82\xAC \xC3\xA5"), "\xA5 \x80 ?");
    // An invalid UTF-8 byte and a four-byte character each become a single '?'.
    EXPECT_EQ(Utf8ToCodePage(1252,
                             "a\xFF"
                             "b\xF0\x9F\x98\x80"),
              "a?b?");
    // Encoding into 932 is refused with nullopt, though decoding from 932 is supported above.
    EXPECT_EQ(Utf8ToCodePage(932, "abc"), std::nullopt);
}
