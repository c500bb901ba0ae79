// The event-log rows as the charts and the printout share them: the row lists read from the
// stylesheet's output, and the rows of a track made once and laid out again from the kept
// rows.
#include "visual/chart/EventRowSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/Variant.h"
#include "platform/time/LocalTime.h"
#include "visual/render/tests/EventLogFixture.h"

namespace vora::visual {
namespace {

using test::TrackBuilder;

EventRowList ListOf(const std::string& xml) {
    ComPtr<IXMLDOMDocument> doc;
    EXPECT_EQ(CreateXmlDocument(&doc), S_OK);
    VARIANT_BOOL ok = VARIANT_FALSE;
    doc->loadXML(Bstr(xml), &ok);
    EXPECT_EQ(ok, VARIANT_TRUE) << xml;
    return EventRowList::Read(doc.Get());
}

std::string Describe(const EventRow& r) {
    return std::to_string(r.t) + " " + std::to_string(r.type) + (r.bold ? " bold" : "") + " | " +
           std::string(r.timeText) + " | " + std::string(r.eventText) + " | " +
           std::string(r.infoText);
}

std::vector<std::string> Rows(const EventRowList& list) {
    std::vector<std::string> rows;
    for (size_t i = 0; i < list.Size(); ++i)
        rows.push_back(Describe(list[i]));
    return rows;
}

TEST(EventRowList, RowsKeepTheirNumbersAndTextsInDocumentOrder) {
    const EventRowList list = ListOf(
        "<list><row t='60000' type='1'><col>14:41</col><col>note &amp; more</col></row>"
        "text between<row t='62000' type='0' bold='' info='Confirmed at 14:46 by Dr A'>"
        "<col>14:41 - 14:50</col><col>ST</col></row>"
        "<row t='90000' type='x'><col>14:42</col><col></col></row>"
        "<row t='99000'><col>14:42</col></row></list>");
    EXPECT_EQ(Rows(list), (std::vector<std::string>{
                              "60000 1 | 14:41 | note & more | ",
                              "62000 0 bold | 14:41 - 14:50 | ST | Confirmed at 14:46 by Dr A",
                              "90000 -1 | 14:42 |  | ", "99000 -1 | 14:42 | 14:42 | "}));
    EXPECT_EQ(list.ChartRows(), 4u);
    EXPECT_EQ(list.ChartStatus(), S_OK);
}

TEST(EventRowList, ARowWithoutANumericTimeEndsTheChartsRowsButNotThePrintedOnes) {
    const EventRowList list = ListOf(
        "<list><row t='1' type='1'><col>a</col><col>A</col></row>"
        "<row t='later' type='1'><col>b</col><col>B</col></row>"
        "<row t='3' type='1'><col>c</col><col>C</col></row></list>");
    EXPECT_EQ(list.Size(), 3u);
    EXPECT_EQ(list.ChartRows(), 1u);
    EXPECT_EQ(list.ChartStatus(), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(list[2].eventText, "C");

    EXPECT_EQ(ListOf("<list/>").Size(), 0u);
    ComPtr<IXMLDOMDocument> empty;
    ASSERT_EQ(CreateXmlDocument(&empty), S_OK);
    const EventRowList none = EventRowList::Read(empty.Get());
    EXPECT_EQ(none.Size(), 0u);
    EXPECT_EQ(none.ChartStatus(), S_OK);
    EXPECT_EQ(EventRowList::Failed(E_FAIL).ChartStatus(), E_FAIL);
}

class EventRowSourceTest : public ::testing::Test {
  protected:
    void SetUp() override { datetime::SetUtcOffsetOverride(60); }
    void TearDown() override { datetime::SetUtcOffsetOverride(std::nullopt); }

    static unsigned long Transforms() {
        return EventRowSource::TransformsRun("eventtrace") + EventRowSource::TransformsRun("print");
    }
};

TEST_F(EventRowSourceTest, EveryHolderOfATrackSharesOneMakingOfBothLists) {
    TrackBuilder log = test::StandardEventLog();
    const unsigned long before = Transforms();
    auto first = EventRowSource::For(log.Track());
    auto second = EventRowSource::For(log.Track());
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    const EventRowLists& rows = first->Wait();
    EXPECT_EQ(first->Ready(), &rows);
    EXPECT_EQ(Transforms() - before, 2u);
    // The chart's list holds the transducer changes as well.
    EXPECT_EQ(rows.print.Size(), 6u);
    EXPECT_GT(rows.trace.Size(), rows.print.Size());
    EXPECT_EQ(rows.print[1].infoText, "Confirmed at 14:46 by Dr A");

    // Rows nobody holds any more are made again for the next holder.
    first.reset();
    second.reset();
    EXPECT_EQ(EventRowSource::For(log.Track())->Wait().print.Size(), 6u);
    EXPECT_EQ(Transforms() - before, 4u);
    EXPECT_FALSE(EventRowSource::For(nullptr));
}

TEST_F(EventRowSourceTest, AnEventAddedToTheTrackMakesTheRowsAgainForTheirNextUse) {
    TrackBuilder log;
    log.Add(60000, "user", {{"ser", "1"}, {"status", "0"}}, "first");
    auto held = EventRowSource::For(log.Track());
    ASSERT_EQ(held->Wait().print.Size(), 1u);
    log.Add(120000, "user", {{"ser", "2"}, {"status", "0"}}, "second");
    EXPECT_FALSE(held->Current());
    EXPECT_EQ(held->Wait().print.Size(), 1u) << "rows taken are kept as they were";
    auto fresh = EventRowSource::For(log.Track());
    EXPECT_NE(fresh, held);
    EXPECT_EQ(fresh->Wait().print[1].eventText, "second");
}

}  // namespace
}  // namespace vora::visual
