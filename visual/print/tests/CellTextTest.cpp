// Header cell texts shown whole: a smaller font where that is enough, lines where not.
#include <gtest/gtest.h>

#include "visual/print/CellText.h"

namespace vora::visual {
namespace {

// Every character is half the font height wide.
LONG HalfHeightWide(std::string_view text, LONG height) {
    // Counts characters, not bytes. A byte with the top bits 10 is a UTF-8 continuation byte, so
    // the two-byte "é" counts once.
    LONG n = 0;
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    // For example, 17 characters at height 20 are 17 * 10 = 170 wide. At 150 they fit at 17 (17 *
    // 8 = 136) but not at 18 (17 * 9 = 153), which gives the second case.
    return n * (height / 2);
}

TEST(CellTextTest, StepsTheFontDownToFitThenWrapsAtTheSmallestSize) {
    struct Case {
        const char* what;
        const char* text;
        LONG width;
        CellText fitted;
    };
    // At the smallest size 12 each character is 6 wide. "14 Mar 2026" is 66 and fits in 80, while
    // adding " 08:30" makes 102, so the text wraps there.
    const Case cases[] = {
        {"fits at its own size", "14 Mar 2026 08:30", 170, {20, {"14 Mar 2026 08:30"}}},
        {"the largest smaller size that fits",
         "14 Mar 2026 08:30",
         150,
         {17, {"14 Mar 2026 08:30"}}},
        {"not below the smallest: wraps between words",
         "14 Mar 2026 08:30",
         80,
         {12, {"14 Mar 2026", "08:30"}}},
        {"a word longer than the cell breaks inside",
         "DEMO-2026-0314",
         36,
         {12, {"DEMO-2", "026-03", "14"}}},
        {"multibyte characters stay whole",
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         12,
         {12, {"\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9"}}},
        {"empty", "", 10, {20, {""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Width, largest font height 20, smallest 12, then the measurer.
        const CellText got = FitCellText(c.text, c.width, 20, 12, HalfHeightWide);
        EXPECT_EQ(got.fontHeight, c.fitted.fontHeight);
        EXPECT_EQ(got.lines, c.fitted.lines);
    }
}

}  // namespace
}  // namespace vora::visual
