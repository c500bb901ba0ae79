#include <gtest/gtest.h>

#include "platform/gdi/TextLayout.h"

using namespace vora::gdi;

namespace {

// Every character 5 pixels wide, lines 10 pixels high.
LONG FivePerCharacter(std::string_view s) {
    LONG n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n * 5;
}

TextLayout Layout(std::string_view text, RECT rc, UINT format) {
    return LayoutText(text, rc, format, 10, FivePerCharacter);
}

std::vector<std::string_view> Texts(const TextLayout& l) {
    std::vector<std::string_view> out;
    for (const TextLine& line : l.lines)
        out.push_back(line.text);
    return out;
}

}  // namespace

TEST(TextLayout, BreaksAndWrapsLines) {
    struct Case {
        std::string_view text;
        LONG width;
        UINT format;
        std::vector<std::string_view> lines;
    };
    const Case cases[] = {
        {"T/QRS 0.25\r\nBP 2", 100, DT_RIGHT, {"T/QRS 0.25", "BP 2"}},
        {"a\rb\nc\r\n\r\nd", 100, 0, {"a", "b", "c", "", "d"}},
        {"a b\r\nc", 100, DT_SINGLELINE, {"a b\r\nc"}},
        {"aaaa bbbb cccc", 50, DT_WORDBREAK, {"aaaa bbbb", "cccc"}},
        // The blanks at a break go; blanks inside a line stay.
        {"aa  bb    cc", 30, DT_WORDBREAK, {"aa  bb", "cc"}},
        // A word wider than the rectangle stays whole on its own line.
        {"a verylongword b", 20, DT_WORDBREAK, {"a", "verylongword", "b"}},
        {"", 20, DT_WORDBREAK, {""}},
        {"aaaa bbbb", 20, 0, {"aaaa bbbb"}},
        // With DT_EDITCONTROL such a word breaks after the last character that fits; it
        // still starts a line of its own, and a rectangle of no width takes one a line.
        {"a verylongword b", 20, DT_WORDBREAK | DT_EDITCONTROL, {"a", "very", "long", "word", "b"}},
        {"xy abcdefghijklmnopqrstuvwxyz",
         35,
         DT_WORDBREAK | DT_EDITCONTROL,
         {"xy", "abcdefg", "hijklmn", "opqrstu", "vwxyz"}},
        {"abc", 0, DT_WORDBREAK | DT_EDITCONTROL, {"a", "b", "c"}},
        // Characters, not bytes: two-byte letters are never cut in half.
        {"\u00e9\u00e9\u00e9\u00e9\u00e9",
         10,
         DT_WORDBREAK | DT_EDITCONTROL,
         {"\u00e9\u00e9", "\u00e9\u00e9", "\u00e9"}},
        {"abc def", 100, DT_EDITCONTROL, {"abc def"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Texts(Layout(c.text, {0, 0, c.width, 100}, c.format)), c.lines);
    }
}

TEST(TextLayout, PlacesLinesAndMeasures) {
    TextLayout l = Layout("ab\nabcd", {10, 20, 50, 100}, DT_RIGHT);
    EXPECT_EQ(l.lines, (std::vector<TextLine>{{"ab", 40, 20, 10}, {"abcd", 30, 30, 20}}));
    EXPECT_EQ(l.result, 20);
    EXPECT_EQ(l.bounds, (RECT{10, 20, 30, 40}));

    l = Layout("abc", {0, 0, 20, 100}, DT_CENTER);
    EXPECT_EQ(l.lines.front().x, 2);  // (20 - 15) / 2

    // A text wider than its rectangle widens what measuring gives.
    l = Layout("a verylongword", {0, 0, 20, 0}, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_EQ(l.bounds, (RECT{0, 0, 60, 20}));
}

TEST(TextLayout, VerticalPlacementOfASingleLine) {
    TextLayout l = Layout("ab", {0, 10, 40, 41}, DT_SINGLELINE | DT_VCENTER);
    EXPECT_EQ(l.lines.front().y, 20);  // 10 + (31 - 10) / 2
    EXPECT_EQ(l.result, 20);           // from the top to the bottom of the text
    l = Layout("ab", {0, 10, 40, 41}, DT_SINGLELINE | DT_BOTTOM);
    EXPECT_EQ(l.lines.front().y, 31);
    EXPECT_EQ(l.result, 31);
    // Without DT_SINGLELINE the flags do not apply.
    EXPECT_EQ(Layout("ab", {0, 10, 40, 41}, DT_BOTTOM).lines.front().y, 10);
}

// A long text laid out a part at a time: the first lines, then again from where they stopped,
// gives the lines of the whole, and a word of any length costs measures of about one line.
TEST(TextLayout, WrappingResumesAtALineAndMeasuresLongWordsByTheLine) {
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += std::string(static_cast<size_t>(i % 9 + 1), static_cast<char>('a' + i % 26)) +
                (i % 5 == 4 ? "\n" : " ");
    text += std::string(5000, 'z') + " end";
    constexpr UINT kFormat = DT_WORDBREAK | DT_EDITCONTROL;
    const std::vector<std::string_view> whole = WrapText(text, 60, kFormat, FivePerCharacter);
    std::vector<std::string_view> parts;
    while (parts.size() < whole.size()) {
        const size_t at = static_cast<size_t>(whole[parts.size()].data() - text.data());
        const std::vector<std::string_view> some =
            WrapText(std::string_view(text).substr(at), 60, kFormat, FivePerCharacter, 4);
        ASSERT_FALSE(some.empty());
        parts.insert(parts.end(), some.begin(), some.end());
    }
    EXPECT_EQ(parts, whole);
    EXPECT_TRUE(whole.back().ends_with(" end"));

    size_t measured = 0;
    const auto counting = [&](std::string_view s) {
        measured += s.size();
        return FivePerCharacter(s);
    };
    EXPECT_EQ(WrapText(std::string(100000, 'q'), 60, kFormat, counting, 3).size(), 3u);
    EXPECT_LT(measured, 1000u);
    EXPECT_TRUE(WrapText("abc", 60, kFormat, counting, 0).empty());
}
