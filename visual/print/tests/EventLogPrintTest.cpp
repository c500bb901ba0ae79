// The printed event log through its component: rows from the event-log stylesheet's printed
// row list, pages measured and drawn on a recording DC.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/RecordingDc.h"
#include "platform/time/LocalTime.h"
#include "visual/chart/tests/FakeRecording.h"
#include "visual/print/EventLogPrint.h"
#include "visual/render/tests/EventLogFixture.h"

namespace vora::visual::test {
namespace {

using vora::gdi::RecordingDc;

// A page area of a 600-dpi printer: about 18 cm by 23 cm, as on an event-log page.
constexpr RECT kArea{236, 944, 4488, 6377};

// The recording is set before the channel, and the channel names the fake recording's "Events"
// track.
ComPtr<EventLogPrint> PrinterOf(ITrackXML* events) {
    auto recording = testing::FakeRecording::CreateObject();
    recording->tracks["Events"] = ComPtr<ITrack>(events);
    auto printer = EventLogPrint::CreateObject();
    EXPECT_EQ(printer->put_Recording(recording.Get()), S_OK);
    EXPECT_EQ(printer->put_Channel(Bstr("Events")), S_OK);
    return printer;
}

// `count` user notes, every seventh long enough to wrap over several lines.
TrackBuilder NotesLog(int count, int longWords = 60) {
    TrackBuilder b;
    for (int i = 0; i < count; ++i) {
        std::string text = "note " + std::to_string(i);
        if (i % 7 == 3) {
            // Rows with i % 7 == 3 get longWords extra words so they wrap; events are one minute
            // apart and ser runs from 1.
            for (int w = 0; w < longWords; ++w)
                text += " w" + std::to_string(w);
        }
        b.Add(60000 * (i + 1), "user", {{"ser", std::to_string(i + 1)}, {"status", "0"}}, text);
    }
    return b;
}

// How often each row's event text was drawn.
std::vector<int> DrawnCounts(const std::vector<PrintRow>& rows, const RecordingDc& dc) {
    std::vector<int> counts(rows.size(), 0);
    for (const std::string& call : dc.DrawingCalls()) {
        for (size_t i = 0; i < rows.size(); ++i) {
            // Only a DrawText whose text is the row's whole event text counts. A row drawn line by
            // line counts 0, which the long-row test expects for rows 3 and 10.
            if (call.starts_with("DrawText(\"" + rows[i].eventText + "\","))
                ++counts[i];
        }
    }
    return counts;
}

class EventLogPrintTest : public ::testing::Test {
  protected:
    // Fixes the offset used for local times so texts such as "14:42" do not depend on the machine;
    // TearDown clears it again.
    void SetUp() override { datetime::SetUtcOffsetOverride(60); }
    void TearDown() override { datetime::SetUtcOffsetOverride(std::nullopt); }
};

TEST_F(EventLogPrintTest, RowsComeFromThePrintedRowListWithBoldRowsAndNotes) {
    TrackBuilder log = StandardEventLog();
    auto printer = PrinterOf(log.Track());
    const std::vector<PrintRow>& rows = printer->Rows();
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].timeText, "14:42");
    EXPECT_EQ(rows[0].eventText, "note final");
    EXPECT_FALSE(rows[0].bold);
    EXPECT_EQ(rows[1].infoText, "Confirmed at 14:46 by Dr A");
    EXPECT_EQ(rows[2].timeText, "14:47 - 14:57");
    EXPECT_TRUE(rows[3].bold);
    EXPECT_EQ(rows[4].eventText, "Custom");
    EXPECT_TRUE(rows[4].bold);
    EXPECT_TRUE(rows[4].infoText.empty());
    Bstr channel;
    EXPECT_EQ(printer->get_Channel(&channel), S_OK);
    EXPECT_EQ(channel.Str(), "Events");
    // A null out pointer gives E_POINTER.
    EXPECT_EQ(printer->get_Channel(nullptr), E_POINTER);
}

TEST_F(EventLogPrintTest, PagesDrawEveryRowOnceWhereTheMeasuredStartsSayInTwoColumns) {
    TrackBuilder log = NotesLog(400);
    auto printer = PrinterOf(log.Track());
    const std::vector<PrintRow>& rows = printer->Rows();
    ASSERT_EQ(rows.size(), 400u);

    RecordingDc measure(SIZE{4960, 7016}, 600, true);
    std::vector<EventLogPosition> starts{{}};
    // A third argument of 1 only measures. Draw returns S_FALSE while pages remain and writes the
    // next page's start into index.
    for (EventLogPosition index; printer->Draw(&measure, kArea, 1, &index) == S_FALSE;) {
        // Starts must strictly increase; otherwise the measuring loop could repeat forever.
        ASSERT_GT(index, starts.back());
        starts.push_back(index);
    }
    ASSERT_GE(starts.size(), 2u) << "the fixture needs more than one page";
    EXPECT_TRUE(measure.DrawingCalls().empty()) << "measuring draws nothing";

    RecordingDc dc(SIZE{4960, 7016}, 600, true);
    for (size_t page = 0; page < starts.size(); ++page) {
        EventLogPosition index = starts[page];
        // The same positions are drawn for real (third argument 0), page by page.
        const HRESULT hr = printer->Draw(&dc, kArea, 0, &index);
        if (page + 1 < starts.size()) {
            EXPECT_EQ(hr, S_FALSE);
            EXPECT_EQ(index, starts[page + 1]) << "drawn and measured starts agree, page " << page;
        } else {
            EXPECT_EQ(hr, S_OK);
            // The last page returns S_OK and leaves index unchanged.
            EXPECT_EQ(index, starts[page]);
        }
    }
    const std::vector<int> counts = DrawnCounts(rows, dc);
    for (size_t i = 0; i < counts.size(); ++i)
        EXPECT_EQ(counts[i], 1) << "row " << i;
    EXPECT_TRUE(dc.SelectionsRestored());
    // Two columns: half-width frames.
    const auto calls = dc.DrawingCalls();
    // 236 to 2362 is the left half of the area: 236 + (4488 - 236) / 2 = 2362.
    const int halfFrames =
        static_cast<int>(std::count(calls.begin(), calls.end(), "Rectangle(236,944,2362,6377)"));
    EXPECT_GE(halfFrames, 1);
}

TEST_F(EventLogPrintTest, ARowTallerThanAColumnGoesOnOverColumnsAndPagesWordByWord) {
    // Rows 3 and 10 get 6000 extra words each, far taller than a column, so they go on over
    // several columns and pages.
    TrackBuilder log = NotesLog(12, 6000);
    auto printer = PrinterOf(log.Track());
    const std::vector<PrintRow>& rows = printer->Rows();
    RecordingDc dc(SIZE{4960, 7016}, 600, true);
    EventLogPosition index;
    int pages = 1;
    while (printer->Draw(&dc, kArea, 0, &index) == S_FALSE) {
        ASSERT_LT(++pages, 100) << "the count must end";
        // Rows 0 to 2 fit on the first page, so every later page starts in row 3 or beyond.
        EXPECT_GE(index.row, 3);
    }
    EXPECT_GT(pages, 4);
    // The short rows whole, the two long ones line by line: every word once, in order.
    const std::vector<int> counts = DrawnCounts(rows, dc);
    std::string lines;
    for (const std::string& call : dc.DrawingCalls()) {
        // Only calls ending in format 0x0000 are collected; the final expectation shows these are
        // the long rows' lines. substr(10) skips `DrawText("`, and lines are joined with a blank
        // because the break drops it.
        if (call.starts_with("DrawText(\"") && call.ends_with(",0x0000)"))
            lines += (lines.empty() ? "" : " ") + call.substr(10, call.find("\",") - 10);
    }
    for (size_t i = 0; i < counts.size(); ++i)
        EXPECT_EQ(counts[i], i % 7 == 3 ? 0 : 1) << "row " << i;
    EXPECT_EQ(lines, rows[3].eventText + " " + rows[10].eventText);
    EXPECT_TRUE(dc.SelectionsRestored());
}

TEST_F(EventLogPrintTest, AStartOutsideTheRowsDrawsNothingAndAnEmptyLogOneFrame) {
    TrackBuilder log = NotesLog(5);
    auto printer = PrinterOf(log.Track());
    // Row 6 lies past the end of 5 rows, offset 1000 lies past row 2's text, and the others are
    // negative.
    for (EventLogPosition start :
         {EventLogPosition{-1, 0}, EventLogPosition{6, 0}, EventLogPosition{INT32_MIN, 0},
          EventLogPosition{2, 1000}, EventLogPosition{2, -1}}) {
        RecordingDc dc(SIZE{4960, 7016}, 600, true);
        EventLogPosition index = start;
        EXPECT_EQ(printer->Draw(&dc, kArea, 0, &index), S_OK) << start.row << "," << start.offset;
        EXPECT_TRUE(index == start);
        EXPECT_TRUE(dc.DrawingCalls().empty()) << start.row << "," << start.offset;
    }
    // At the end of the rows: one framed, empty column.
    RecordingDc dc(SIZE{4960, 7016}, 600, true);
    // Row 5 equals the row count: the end position, drawn as a white-filled, framed empty area.
    EventLogPosition index{5, 0};
    EXPECT_EQ(printer->Draw(&dc, kArea, 0, &index), S_OK);
    EXPECT_EQ(dc.DrawingCalls(),
              (std::vector<std::string>{"FillRect(236,944,4488,6377,brush(solid,#FFFFFF))",
                                        "Rectangle(236,944,4488,6377)"}));
    // A null DC or a null position gives E_POINTER.
    EXPECT_EQ(printer->Draw(nullptr, kArea, 0, &index), E_POINTER);
    EXPECT_EQ(printer->Draw(&dc, kArea, 0, nullptr), E_POINTER);
}

TEST_F(EventLogPrintTest, WithoutARecordingOrWithAnotherKindOfTrackThereAreNoRows) {
    auto printer = EventLogPrint::CreateObject();
    EXPECT_EQ(printer->put_Channel(Bstr("Events")), S_OK);
    // With no recording set, the channel alone yields no rows.
    EXPECT_TRUE(printer->Rows().empty());
    auto recording = testing::FullRecording(false);
    TrackBuilder log = NotesLog(3);
    recording->tracks["Events"] = ComPtr<ITrack>(log.Track());
    EXPECT_EQ(printer->put_Recording(recording.Get()), S_OK);
    EXPECT_EQ(printer->put_Channel(Bstr("Events")), S_OK);
    EXPECT_EQ(printer->Rows().size(), 3u);
    // A numeric track has no document: its rows are none, never the previous channel's.
    EXPECT_EQ(printer->put_Channel(Bstr("FECG")), S_OK);
    EXPECT_TRUE(printer->Rows().empty());
    ComPtr<IRecording> back;
    EXPECT_EQ(printer->get_Recording(&back), S_OK);
    EXPECT_EQ(back.Get(), recording.Get());
    LONG offset = 0;
    // A time offset is not supported for the event log.
    EXPECT_EQ(printer->get_TimeOffset(&offset), E_NOTIMPL);
}

}  // namespace
}  // namespace vora::visual::test
