// Every page of a printout on the recording device context: no text is cut by the chart's
// edges or by the edges of its header cell, and every event text is printed once, whole.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "platform/gdi/RecordingDc.h"
#include "platform/time/LocalTime.h"
#include "visual/chart/tests/ChartTrack.h"
#include "visual/chart/tests/FakeRecording.h"
#include "visual/plot/PlotManager.h"
#include "visual/print/EventLogPrint.h"
#include "visual/print/HeaderTable.h"
#include "visual/print/PlotPrintout.h"
#include "visual/print/PrintPageGeometry.h"
#include "visual/render/tests/EventLogFixture.h"
#include "visual/views/ViewConfiguration.h"

namespace vora::visual::test {
namespace {

using vora::gdi::RecordingDc;

// At 160 minutes (9 600 000 ms) the chart runs over several pages at both speeds the test prints,
// so some labels and events land on page joins.
constexpr LONG kMinutes = 160;  // several pages at every speed

// Four texts of different lengths; an event takes them in turn by its index, so neighbouring
// events never share a text.
const char* const kEventTexts[] = {
    "Position changed to left side, membranes intact",
    "Epidural top-up given",
    "Check electrode",
    "Fetal blood sample taken",
};

// A recording of kMinutes with a value every 10 s, long patient data, and an event every
// 4 min 10 s (each fourth one in a group of three at once), so that event texts and the
// ten-minute labels fall on the chart's edges.
ComPtr<testing::FakeRecording> EdgeRecording() {
    auto recording = testing::FullRecording(true);
    recording->tracks["Time Slices"] =
        testing::ByteTrack(testing::ClockDate(10, 0, 20), {{0, 1}}).Get();
    // One heart-rate value every 10 s from 0 to 9 600 000 ms, 961 in all, so every chart page has
    // a trace and grid labels.
    auto fecg = vora::store::TrackShort::CreateObject();
    fecg->put_StartTime(testing::ClockDate(10, 0, 20));
    for (LONG t = 0; t <= kMinutes * 60000; t += 10000)
        fecg->AddEvent(t, 140);
    recording->tracks["FECG"] = ComPtr<ITrack>(fecg.Get());
    TrackBuilder events;
    int n = 0;
    // Events start at 1 min and come every 250 000 ms, 39 times (n = 0 to 38); n = 3, 7, …, 35
    // adds two more at the same time, giving 57 rows.
    for (LONG t = 60000; t < kMinutes * 60000; t += 250000, ++n) {
        const int copies = n % 4 == 3 ? 3 : 1;
        // A group takes texts (n + c) mod 4, so its three rows carry three different texts; for n
        // = 3 they are indices 3, 0, 1.
        for (int c = 0; c < copies; ++c)
            events.Add(t, "user", {{"status", "0"}}, kEventTexts[(n + c) % std::size(kEventTexts)]);
    }
    recording->tracks["Events"] = ComPtr<ITrack>(events.Track());
    // Over-long header values make the cells wrap or shrink their text, which ExpectWholeCells
    // checks stays inside each cell.
    TrackBuilder header;
    header.Add(0, "header",
               {{"case-name", "CASE-2026-03-14-ROOM-7-BED-3-MONITOR-ARCHIVE-0001"},
                {"unit-name", "VORA M20 (K3E) delivery suite, second floor"}});
    header.Add(0, "patient-id", {}, "DEMO-000123-4567-8910");
    header.Add(0, "patient-name", {},
               "Example-Longfamilyname, Anna Maria Theresa Josephine Katharina Elisabeth");
    recording->tracks["Header"] = ComPtr<ITrack>(header.Track());
    return recording;
}

ComPtr<PlotPrintout> Printout(IViewConfiguration* configuration) {
    // The printout gets the caller's configuration for CLSID_ViewConfiguration. It gets a fresh
    // PlotManager and EventLogPrint each time, and chart classes come from the test factory.
    ObjectCreator create = [configuration](REFCLSID clsid, IUnknown** object) -> HRESULT {
        if (clsid == CLSID_PlotManager)
            return ReturnInterface(PlotManager::CreateObject(), IID_IUnknown,
                                   reinterpret_cast<void**>(object));
        if (clsid == CLSID_ViewConfiguration)
            return ReturnInterface(ComPtr<IViewConfiguration>(configuration), IID_IUnknown,
                                   reinterpret_cast<void**>(object));
        if (clsid == CLSID_EventLogPrint)
            return ReturnInterface(EventLogPrint::CreateObject(), IID_IUnknown,
                                   reinterpret_cast<void**>(object));
        return testing::CreateChartClass(clsid, object);
    };
    ComPtr<PlotPrintout> printout;
    EXPECT_EQ(PlotPrintout::TryCreateObject(&printout, create), S_OK);
    // A fixed clock value keeps the printed time the same on every run.
    printout->SetClock([] { return 46369.5; });
    return printout;
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

// A box wholly outside r doesn't count: only a box that overlaps r and also sticks out of it
// crosses r.
bool Crosses(const RECT& box, const RECT& r) {
    const bool overlaps =
        box.left < r.right && r.left < box.right && box.top < r.bottom && r.top < box.bottom;
    return overlaps && !Inside(box, r);
}

std::string Describe(const RecordingDc::DrawnText& t) {
    return "\"" + t.text + "\" at " + std::to_string(t.box.left) + "," + std::to_string(t.box.top) +
           "," + std::to_string(t.box.right) + "," + std::to_string(t.box.bottom);
}

// The texts drawn inside each cell, in order, make its label and its value, and no text
// crosses a cell's edge.
void ExpectWholeCells(const std::vector<RecordingDc::DrawnText>& texts, const HeaderTable& table,
                      const std::vector<RECT>& cells) {
    // Texts are taken in drawing order, so the joined string also checks that the label comes
    // before the value.
    for (size_t i = 0; i < cells.size(); ++i) {
        std::string joined;
        for (const auto& t : texts) {
            EXPECT_FALSE(Crosses(t.box, cells[i])) << Describe(t) << " crosses cell " << i;
            // Texts outside this cell, such as other cells' texts or the chart's, add nothing to
            // it.
            if (!Inside(t.box, cells[i]))
                continue;
            joined += (joined.empty() ? "" : " ") + t.text;
        }
        // A cell with an empty value shows its label alone, with no trailing space.
        const std::string whole =
            table[i].value.empty() ? table[i].label : table[i].label + " " + table[i].value;
        EXPECT_EQ(joined, whole) << "cell " << i;
    }
}

TEST(PrintoutEdgesTest, NoTextIsCutByTheChartOrACellAndEveryEventTextPrintsOnce) {
    // Chart texts allowed: clock times or time ranges, optionally followed by an event text, plain
    // numbers, channel names, or anything containing 2024.
    const std::regex chartText(
        "^([0-9]{2}:[0-9]{2}( - [0-9]{2}:[0-9]{2})?( .+)?|[0-9]+(\\.[0-9]+)?|HR|UA|T/QRS|BP|"
        "FECG|.*2024.*)$");
    for (LONG speed : {1, 3}) {
        for (LONG dpi : {300, 600}) {
            SCOPED_TRACE(::testing::Message() << speed << " cm/min, " << dpi << " dpi");
            // A zero UTC offset keeps the printed clock times the same on any machine; the
            // override is cleared after all runs.
            datetime::SetUtcOffsetOverride(0);
            auto configuration = ViewConfiguration::CreateObject();
            configuration->SetObjectCreator(testing::CreateChartClass);
            configuration->put_TimeScale(speed);
            ComPtr<PlotPrintout> printout = Printout(configuration.Get());
            auto recording = EdgeRecording();
            ASSERT_EQ(printout->put_Configuration(configuration.Get()), S_OK);
            ASSERT_EQ(printout->put_Recording(recording.Get()), S_OK);
            // The page is 11 by 8 inches in device dots, the same page size the other printout
            // tests use.
            RecordingDc dc(SIZE{11 * dpi, 8 * dpi}, dpi, true);
            ASSERT_EQ(printout->Init(&dc), S_OK);
            LONG pages = 0;
            printout->TotalPages(&pages);
            ASSERT_GT(pages, 4);
            std::map<std::string, int> eventTexts;
            bool atLeft = false, atRight = false;
            for (LONG page = 0; page < pages; ++page) {
                SCOPED_TRACE(::testing::Message() << "page " << page + 1);
                dc.ClearLog();
                ASSERT_EQ(printout->Print(&dc, page), S_OK);
                LONG eventLogPage = 0;
                printout->IsEventLogPage(page, &eventLogPage);
                // Event-log pages carry both header tables across the page and no chart, so the
                // chart checks below are skipped.
                if (eventLogPage) {
                    const EventLogPageGeometry g = EventLogPageRects(dpi, dpi);
                    ExpectWholeCells(dc.Texts(), printout->RecordingTable(),
                                     AcrossCellRects(g.recordingTable, printout->RecordingTable()));
                    ExpectWholeCells(dc.Texts(), printout->PrintoutTable(),
                                     AcrossCellRects(g.printoutTable, printout->PrintoutTable()));
                    continue;
                }
                const ChartPageGeometry g = ChartPageRects(dpi, dpi);
                ExpectWholeCells(dc.Texts(), printout->RecordingTable(),
                                 UprightCellRects(g.headerStrip, printout->RecordingTable()));
                for (const auto& t : dc.Texts()) {
                    // Texts left of the chart, with one dot of tolerance, belong to the upright
                    // header strip already checked above.
                    if (t.box.left < g.chart.left - 1)
                        continue;  // the header strip
                    EXPECT_TRUE(Inside(t.box, g.chart)) << Describe(t) << " crosses the chart";
                    EXPECT_TRUE(Inside(t.box, t.clip)) << Describe(t) << " is clipped";
                    EXPECT_TRUE(std::regex_match(t.text, chartText)) << Describe(t);
                    // A text box that ends exactly on a chart edge shows that a label near the
                    // edge was shifted inside rather than clipped.
                    atLeft = atLeft || t.box.left == g.chart.left;
                    atRight = atRight || t.box.right == g.chart.right;
                    // The count is keyed by the whole drawn string, so an event drawn on two
                    // pages, or a group's text drawn twice, gives a count of 2.
                    for (const char* e : kEventTexts) {
                        if (t.text.ends_with(e))
                            ++eventTexts[t.text];
                    }
                }
            }
            EXPECT_TRUE(atLeft && atRight) << "texts moved inside at both edges";
            // Each event once; the groups of three at one time print each text once too.
            int printed = 0;
            for (const auto& [text, count] : eventTexts) {
                EXPECT_EQ(count, 1) << text;
                printed += count;
            }
            int rows = 0;
            // The same loop as EdgeRecording counts the expected rows: 39 events plus 2 extra for
            // each of 9 groups, 57.
            for (LONG t = 60000, n = 0; t < kMinutes * 60000; t += 250000, ++n)
                rows += n % 4 == 3 ? 3 : 1;
            // The sum of the counts must equal the rows, so no event may be missing or merged into
            // another.
            EXPECT_EQ(printed, rows);
        }
    }
    datetime::SetUtcOffsetOverride(std::nullopt);
}

}  // namespace
}  // namespace vora::visual::test
