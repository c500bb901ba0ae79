#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/time/LocalTime.h"
#include "visual/pages/PageSlices.h"
#include "visual/pages/XSLRender.h"
#include "visual/pages/resources/ResourceIds.h"
#include "visual/pages/tests/EventLogFixture.h"

namespace vora::visual::test {
namespace {

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The event-log page of `rows` notes; the acknowledgements carry markup of their own, in
// both kinds of quotes, and the log ends with a warning.
std::string HostilePage(int rows) {
    TrackBuilder log;
    for (int i = 1; i <= rows; ++i) {
        const std::string ser = std::to_string(i);
        const std::string forged =
            i % 2 ? "</td></tr></table><tr><td>99:99 - 99:99 - 99:99" : "'\"><tr><td>\"'</table>";
        log.Add(60000 * i, "user",
                {{"ser", ser},
                 {"status", "0"},
                 {"end-time", std::to_string(60000 * i + (i % 3 ? 0 : 300000))},
                 {"ack-mode", "2"},
                 {"ack-time", "0"},
                 {"ack-id", forged}},
                "Note " + ser + " <tr> </table>");
    }
    log.Add(60000 * (rows + 1), "warning", {}, "Signal </table> lost");
    XSLRender render;
    EXPECT_EQ(render.Init(Variant::I4(resource::kEventLogSheet),
                          Variant::I4(resource::kEventTextsSheet), Bstr()),
              S_OK);
    std::string html;
    EXPECT_EQ(render.TransformToText(log.Document().Get(), &html), S_OK);
    return html;
}

class PageSlicesTest : public ::testing::Test {
  protected:
    void SetUp() override { datetime::SetUtcOffsetOverride(60); }
    void TearDown() override { datetime::SetUtcOffsetOverride(std::nullopt); }
};

// Markup inside the recording's texts (escaped in text, quoted in attributes) moves no cut:
// every piece is the page's head and table, whole rows in order, and the end of the page
// (the warnings) comes with the last piece only.
TEST_F(PageSlicesTest, PiecesHoldWholeRowsInOrderWhateverTheTextsHold) {
    const std::string html = HostilePage(130);
    // A row's start, which no attribute value can hold (they hold no line break).
    const std::string rowStart = "<tr>\n<td class=\"time\"";
    const std::string tailStart = "</table>\n<p class=\"warningTitle\"";
    const std::string head = html.substr(0, html.find('>', html.find("<table")) + 1);
    auto rowOf = [&](int note) {
        return html.rfind(rowStart, html.find("Note " + std::to_string(note) + " &lt;tr"));
    };
    for (int skip : {0, 100, 129, 130}) {
        SCOPED_TRACE(skip);
        const std::optional<SlicedPage> page = SlicePage(html, size_t(skip));
        ASSERT_TRUE(page.has_value());
        EXPECT_EQ(page->slices.empty(), skip == 130);
        std::string rows;
        for (size_t i = 0; i < page->slices.size(); ++i) {
            const std::string& slice = page->slices[i];
            EXPECT_EQ(slice.compare(0, head.size(), head), 0);
            EXPECT_LE(Count(slice, rowStart), kSliceRows);
            const bool last = i + 1 == page->slices.size();
            const size_t end = last ? slice.find(tailStart) : slice.rfind("</table></body></html>");
            ASSERT_NE(end, std::string::npos);
            EXPECT_EQ(slice.substr(end),
                      last ? html.substr(html.find(tailStart)) : "</table></body></html>");
            rows += slice.substr(head.size(), end - head.size());
        }
        if (skip < 130) {
            EXPECT_EQ(rows, html.substr(rowOf(skip + 1), html.find(tailStart) - rowOf(skip + 1)));
        }
    }
    EXPECT_FALSE(SlicePage("<html><body><p>no table</p></body></html>", 0).has_value());
    EXPECT_FALSE(SlicePage(head + rowStart + "1</td></tr>", 0).has_value());  // cut short
}

TEST_F(PageSlicesTest, TheLongestTimeTextsComeOnceEach) {
    const std::optional<SlicedPage> page = SlicePage(HostilePage(7), 0);
    ASSERT_TRUE(page.has_value());
    // Rows 3 and 6 end five minutes after they begin.
    EXPECT_EQ(page->longestTimes, (std::vector<std::string>{"14:43 - 14:48", "14:46 - 14:51"}));
}

}  // namespace
}  // namespace vora::visual::test
