#include <gtest/gtest.h>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <string>
#include <vector>

#include "platform/time/LocalTime.h"
#include "testing/TestApplication.h"
#include "visual/pages/PageSlices.h"
#include "visual/pages/PageText.h"
#include "visual/pages/PieceDocument.h"
#include "visual/pages/RowRuns.h"
#include "visual/render/XSLRender.h"
#include "visual/render/resources/ResourceIds.h"
#include "visual/render/tests/EventLogFixture.h"

namespace vora::visual::test {
namespace {

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The event-log page of a log.
std::string PageHtml(const TrackBuilder& log) {
    XSLRender render;
    EXPECT_EQ(render.Init(Variant::I4(resource::kEventLogSheet),
                          Variant::I4(resource::kEventTextsSheet), Bstr()),
              S_OK);
    std::string html;
    EXPECT_EQ(render.TransformToText(log.Document().Get(), &html), S_OK);
    return html;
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
    return PageHtml(log);
}

class PageSlicesTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { vora::testing::EnsureTestApplication(); }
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

// The event-log page of the given notes, one a minute from 14:41 on the page.
std::string PageOf(const std::vector<std::string>& notes) {
    TrackBuilder log;
    for (size_t i = 0; i < notes.size(); ++i) {
        const std::string ser = std::to_string(i + 1);
        log.Add(LONG(60000 * (i + 1)), "user", {{"ser", ser}, {"status", "0"}}, notes[i]);
    }
    return PageHtml(log);
}

std::string Repeat(std::string_view part, size_t chars) {
    std::string text;
    while (text.size() < chars)
        text += part;
    return text;
}

// A long text is cut into runs of bounded length that read as the text, whatever it holds:
// one word of 60,000 letters, words and blanks, characters that markup escapes, letters of
// two and three bytes. Each run is a row of at most kRunChars characters; the page's pieces
// stay within their bounds; a copy of the page gives each note whole, on its row's line.
TEST_F(PageSlicesTest, ALongTextIsCutIntoBoundedRunsThatReadAsTheText) {
    std::string letters;
    for (size_t i = 0; i < 60000; ++i)
        letters += char('a' + i % 26);
    const std::vector<std::string> texts = {
        letters,
        Repeat("the transducer was moved  ", 5000),
        Repeat("a<b&c\"d'", 3000),
        Repeat("\xC3\xBC\xE2\x82\xAC", 4000),
        Repeat("x ", 2001),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 20));
        const std::string html = PageOf({"Before", text, "After"});
        const std::optional<SlicedPage> page = SlicePage(html, 0);
        ASSERT_TRUE(page.has_value());
        QString copied;
        size_t rows = 0;
        for (const std::string& slice : page->slices) {
            EXPECT_LE(slice.size(), kSliceBytes + 2048);
            QTextDocument piece;
            piece.setHtml(QString::fromStdString(slice));
            QTextTable* table = FirstTable(&piece);
            ASSERT_NE(table, nullptr);
            rows += size_t(table->rows());
            for (int row = 0; row < table->rows(); ++row) {
                const QTextTableCell cell = table->cellAt(row, table->columns() - 1);
                EXPECT_LE(cell.lastPosition() - cell.firstPosition(), int(kRunChars) + 1);
            }
            QTextCursor all(&piece);
            all.select(QTextCursor::Document);
            AppendSelectedText(all, &copied);
        }
        EndText(&copied);
        EXPECT_GT(rows, 3u + text.size() / (6 * kRunChars));
        // Blanks in a row read as one, as the page shows them; the ends of a text go.
        const QString note = QString::fromUtf8(text).simplified();
        const QString expected = "14:41\tBefore\n14:42\t" + note + "\n14:43\tAfter";
        qsizetype differ = 0;
        while (differ < copied.size() && differ < expected.size() &&
               copied[differ] == expected[differ])
            ++differ;
        EXPECT_EQ(differ, expected.size())
            << copied.mid(differ - 20, 60).toStdString() << "\n  where the text reads\n"
            << expected.mid(differ - 20, 60).toStdString();
        EXPECT_EQ(copied.size(), expected.size());
    }
}

TEST_F(PageSlicesTest, TheLongestTimeTextsComeOnceEach) {
    const std::optional<SlicedPage> page = SlicePage(HostilePage(7), 0);
    ASSERT_TRUE(page.has_value());
    // Rows 3 and 6 end five minutes after they begin.
    EXPECT_EQ(page->longestTimes, (std::vector<std::string>{"14:43 - 14:48", "14:46 - 14:51"}));
}

}  // namespace
}  // namespace vora::visual::test
