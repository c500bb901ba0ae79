/*
 * Checks the module's event-log and information stylesheets through XSLRender. It covers the row
 * lists of the print and eventtrace start modes, the HTML page with its links, icons and escaping,
 * and windows of rows taken by the row limit and offset parameters. It also covers which
 * stylesheets Init accepts, and the clock helper FormatEventClock. The fixture pins the UTC offset
 * to +60 minutes before each test and lifts it afterwards, so every clock time is fixed. Row lists
 * are flattened to one string per row so that a whole list compares in one expectation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/time/LocalTime.h"
#include "visual/render/PageTime.h"
#include "visual/render/XSLRender.h"
#include "visual/render/resources/ResourceIds.h"
#include "visual/render/tests/EventLogFixture.h"

namespace vora::visual::test {
namespace {

class Stylesheets : public ::testing::Test {
  protected:
    void SetUp() override {
        // With +60, t = 120000 (two minutes) shows as 14:42: 13:40:44 UTC plus one hour plus two
        // minutes, cut to the minute.
        datetime::SetUtcOffsetOverride(60);
        // The texts sheet is merged into the event-log sheet. Every test of the fixture uses this
        // one render, so a start mode or parameter set in one step stays in force for the next
        // until it is reset.
        ASSERT_EQ(eventLog_.Init(Variant::I4(resource::kEventLogSheet),
                                 Variant::I4(resource::kEventTextsSheet), Bstr()),
                  S_OK);
    }
    // The override is lifted so that it does not reach later tests in the same process.
    void TearDown() override { datetime::SetUtcOffsetOverride(std::nullopt); }

    static std::string Attr(IXMLDOMNode* node, const char* name) {
        Bstr v;
        ComPtr<IXMLDOMNode>(node).As<IXMLDOMElement>()->getAttributeText(Bstr(name), &v);
        // A missing attribute reads as "-", which Rows uses to leave bold and info out of a row's
        // line.
        return v.IsNull() ? "-" : v.Str();
    }
    static std::string Text(IXMLDOMNode* node) {
        Bstr v;
        node->get_text(&v);
        return v.Str();
    }

    // "t type [bold] [info] | time | text" per row of a row list.
    static std::vector<std::string> Rows(XSLRender& render, const char* mode, ITrackXML* track) {
        // The mode is set on every call and stays on the render, so a later PageHtml keeps it
        // until SetStartMode("") resets it.
        render.SetStartMode(mode);
        ComPtr<IUnknown> xml;
        EXPECT_EQ(track->get_Xml(&xml), S_OK);
        ComPtr<IXMLDOMDocument> out;
        EXPECT_EQ(render.TransformToDocument(xml.As<IXMLDOMDocument>().Get(), &out), S_OK);
        std::vector<std::string> rows;
        // A transform that gives no document yields an empty list, which fails the comparison
        // instead of dereferencing a null.
        if (!out)
            return rows;
        ComPtr<IXMLDOMNodeList> list;
        EXPECT_EQ(out->selectNodes(Bstr("/list/row"), &list), S_OK);
        ComPtr<IXMLDOMNode> row;
        while (list->nextNode(&row) == S_OK) {
            std::string line = Attr(row.Get(), "t") + " " + Attr(row.Get(), "type");
            if (Attr(row.Get(), "bold") != "-")
                line += " bold";
            if (Attr(row.Get(), "info") != "-")
                line += " [" + Attr(row.Get(), "info") + "]";
            ComPtr<IXMLDOMNodeList> cols;
            row->selectNodes(Bstr("col"), &cols);
            ComPtr<IXMLDOMNode> col;
            while (cols->nextNode(&col) == S_OK)
                line += " | " + Text(col.Get());
            rows.push_back(line);
        }
        return rows;
    }

    // The event-log sheet with the event texts merged in, as the page and the printout use it.
    XSLRender eventLog_;
};

// Of the standard log, only the later row for serial 1 is kept, and serial 2 gives no row. The two
// pauses at t = 400000 give one row, spanning 14:47 - 14:57 (400000 and 1000000 ms after
// 14:40:44). The warning and both transducer changes give no print row.
TEST_F(Stylesheets, PrintedRowsFollowTheRowRuleWithTimesTextsAndAcknowledgements) {
    TrackBuilder log = StandardEventLog();
    EXPECT_EQ(Rows(eventLog_, "print", log.Track()),
              (std::vector<std::string>{
                  "120000 1 | 14:42 | note final",
                  "300000 5 [Confirmed at 14:46 by Dr A] | 14:45 | Breech mode",
                  "400000 7 | 14:47 - 14:57 | Recording paused",
                  "500000 0 bold [Confirmed at 14:49] | 14:49 | Episodic T/QRS rise 0.20",
                  "600000 7 bold | 14:50 | Custom",
                  "700000 2 | 14:52 | Poor signal quality FECG",
              }));
}

// The same log in eventtrace mode adds the transducer changes at 450000 and 460000. No row here
// carries bold or info, though the print rows at 500000 and 600000 carry them.
TEST_F(Stylesheets, EventTraceRowsAddTransducerChangesWithoutBoldOrInfo) {
    TrackBuilder log = StandardEventLog();
    EXPECT_EQ(Rows(eventLog_, "eventtrace", log.Track()),
              (std::vector<std::string>{
                  "120000 1 | 14:42 | note final",
                  "300000 5 | 14:45 | Breech mode",
                  "400000 7 | 14:47 - 14:57 | Recording paused",
                  "450000 3 | 14:48 | FECG connected",
                  "460000 4 | 14:48 | US1 disconnected ",
                  "500000 0 | 14:49 | Episodic T/QRS rise 0.20",
                  "600000 7 | 14:50 | Custom",
                  "700000 2 | 14:52 | Poor signal quality FECG",
              }));
}

// The no-variability and user events are given no text, so their rows end in an empty text column.
// All five share t = 0 and therefore show 14:40.
TEST_F(Stylesheets, AutomaticTextsOfEveryKind) {
    TrackBuilder log;
    log.Add(0, "biphasic-tqrs", {{"ser", "1"}, {"status", "0"}})
        .Add(0, "baseline-raise",
             {{"ser", "2"}, {"status", "0"}, {"minBaseline10", "3"}, {"maxBaseline", "128"}})
        .Add(0, "baseline-missing", {{"ser", "3"}, {"status", "0"}})
        .Add(0, "no-variability", {{"ser", "4"}, {"status", "0"}})
        .Add(0, "user", {{"ser", "5"}, {"status", "0"}});
    EXPECT_EQ(Rows(eventLog_, "print", log.Track()),
              (std::vector<std::string>{
                  "0 0 bold | 14:40 | Biphasic ST",
                  "0 0 bold | 14:40 | Baseline T/QRS rise 1.25",
                  "0 6 | 14:40 | Baseline T/QRS not determined",
                  "0 7 | 14:40 | ",
                  "0 1 | 14:40 | ",
              }));
}

TEST_F(Stylesheets, RowTimesCountFromEachLogsOwnStart) {
    // One render serves one recording after another: the start read for one log must not
    // stand for the next.
    TrackBuilder first, second;
    first.Add(0, "user", {{"ser", "1"}, {"status", "0"}}, "a");
    second.Add(0, "user", {{"ser", "1"}, {"status", "0"}}, "b");
    // 2.0 / 24 of a day is two hours, so the second log's t = 0 reads 16:40 instead of 14:40.
    ASSERT_EQ(second.Track()->put_StartTime(FixtureStart() + 2.0 / 24), S_OK);
    const std::vector<std::string> atFirst{"0 1 | 14:40 | a"}, atSecond{"0 1 | 16:40 | b"};
    EXPECT_EQ(Rows(eventLog_, "print", first.Track()), atFirst);
    EXPECT_EQ(Rows(eventLog_, "eventtrace", second.Track()), atSecond);
    // The first log, rendered again after the second, must come back to 14:40.
    EXPECT_EQ(Rows(eventLog_, "print", first.Track()), atFirst);
}

TEST_F(Stylesheets, RowTimesTakeTheUtcOffsetAtEachTransform) {
    TrackBuilder log;
    log.Add(0, "user", {{"ser", "1"}, {"status", "0"}}, "a");
    EXPECT_EQ(Rows(eventLog_, "print", log.Track()), std::vector<std::string>{"0 1 | 14:40 | a"});
    // -300 minutes takes 13:40:44 UTC to 08:40, and the next transform uses it without a new Init.
    datetime::SetUtcOffsetOverride(-300);
    EXPECT_EQ(Rows(eventLog_, "print", log.Track()), std::vector<std::string>{"0 1 | 08:40 | a"});
}

std::string PageHtml(XSLRender& render, const TrackBuilder& log) {
    std::string html;
    EXPECT_EQ(render.TransformToText(log.Document().Get(), &html), S_OK);
    return html;
}

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    // Overlapping matches are counted too, since each search starts one character past the last
    // hit.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST_F(Stylesheets, EventLogPageLinksIconsAndWarnings) {
    const std::string html = PageHtml(eventLog_, StandardEventLog());
    // One link per row, to the end time when there is one, else the start, plus a minute.
    EXPECT_EQ(Count(html, "<a href="), 6u) << html;
    // These targets are traced from the standard log, each plus 60000. The note at 120000 gives
    // 180000. The breech's end time 0 falls back to its start 300000, giving 360000. The pause's
    // end 1000000 gives 1060000, and the T/QRS event's end 510000 gives 570000. The event at
    // 600000 gives 660000, and end time -1 falls back to the start 700000, giving 760000.
    for (const char* target : {"180000", "360000", "1060000", "570000", "660000", "760000"})
        EXPECT_EQ(Count(html, std::string("href=\"vora-offset:") + target + "\""), 1u) << target;
    EXPECT_EQ(Count(html, "title=\"Confirmed at 14:46 by Dr A\""), 1u);
    // Two events of the standard log carry ack-mode 2, the breech and the T/QRS rise, and each
    // gets one mark.
    EXPECT_EQ(Count(html, "src=\"vora-res:/2/242\""), 2u);  // acknowledgement marks
    for (const char* icon : {"/GIF/215", "/2/235", "/2/233", "/2/229", "/2/232"})
        EXPECT_NE(html.find(std::string("src=\"vora-res:") + icon), std::string::npos) << icon;
    EXPECT_EQ(Count(html, "<b>"), 2u);
    EXPECT_NE(html.find("Warning:"), std::string::npos);
    EXPECT_NE(html.find("Record 12 was cut short"), std::string::npos);
}

TEST_F(Stylesheets, RecordingTextNeverBecomesMarkupAndBadTimesGiveNoLink) {
    // The text mixes tags, a script link, an entity, both quote kinds and a CDATA end, each of
    // which must reach the page as text.
    const std::string hostile = "<img src=x> <a href=\"javascript:x\">&amp; ' \" ]]>";
    TrackBuilder log;
    log.Add(0, "user", {{"ser", "1"}, {"status", "0"}}, hostile)
        .Add(1000, "breech",
             {{"ser", "2"},
              {"status", "0"},
              {"end-time", "0"},
              {"ack-mode", "2"},
              {"ack-time", "0"},
              {"ack-id", hostile},
              {"ack-note", ""}})
        .Add(2000, "user", {{"ser", "3"}, {"status", "0"}, {"end-time", "2147480000"}}, "late")
        .Add(3000, "user", {{"ser", "4"}, {"status", "0"}, {"end-time", "soon"}}, "odd")
        .Add(4000, "warning", {}, hostile);
    const std::string html = PageHtml(eventLog_, log);
    // Four row icons and one acknowledgement mark; two links (a target beyond the range of
    // a recording time, and a time that is no number, give plain text).
    EXPECT_EQ(Count(html, "<img"), 5u) << html;
    EXPECT_EQ(Count(html, "<a "), 2u) << html;
    EXPECT_EQ(Count(html, "href=\"vora-offset:60000\""), 1u);
    // 61000 is the breech's start 1000 plus a minute, since its end time 0 falls back to the
    // start. The late row's 2147480000 plus 60000 passes 2147483647, the largest LONG, so that row
    // gets no link.
    EXPECT_EQ(Count(html, "href=\"vora-offset:61000\""), 1u);
    EXPECT_NE(html.find("<span>late</span>"), std::string::npos) << html;
    EXPECT_NE(html.find("<span>odd</span>"), std::string::npos) << html;
    // The note, the acknowledgement id (in a tooltip) and the warning, each as text.
    EXPECT_EQ(Count(html, "&lt;img src=x&gt; &lt;a href=\"javascript:x\"&gt;&amp;amp; ' \" ]]&gt;"),
              2u)
        << html;
    // There are three copies of the script text: the note, the acknowledgement id and the warning.
    // None of them opens a link.
    EXPECT_EQ(Count(html, "javascript:x"), 3u);
    EXPECT_EQ(html.find("<a href=\"javascript"), std::string::npos);
}

// The page asked for its first rows: those rows (after the row rule) and the marker; a limit
// the log fits in gives the whole page byte for byte, and the row lists ignore the limit.
// Later windows of rows follow the same rule.
TEST_F(Stylesheets, APageOfAWindowOfRowsHoldsThemAndSaysSo) {
    const TrackBuilder log = StandardEventLog();
    const std::string whole = PageHtml(eventLog_, log);
    const std::vector<std::string> printed = Rows(eventLog_, "print", log.Track());
    // The six printed rows are the count that the limits below are measured against.
    ASSERT_EQ(printed.size(), 6u);
    EXPECT_EQ(Count(whole, kFirstRowsMarker), 0u);
    eventLog_.SetStartMode("");
    // A limit of 6 or 7 takes all six rows and -1 sets no limit, so each must reproduce the whole
    // page exactly, with no marker.
    for (LONG fits : {6, 7, -1}) {
        ASSERT_EQ(eventLog_.SetParam(Bstr(kRowLimitParam), Variant::I4(fits)), S_OK);
        EXPECT_EQ(PageHtml(eventLog_, log), whole) << fits;
    }
    // A limit of 4 keeps the first four rows, whose links are the whole page's first four targets.
    // The fifth target, 660000, is left out.
    ASSERT_EQ(eventLog_.SetParam(Bstr(kRowLimitParam), Variant::I4(4)), S_OK);
    const std::string first = PageHtml(eventLog_, log);
    EXPECT_EQ(Count(first, kFirstRowsMarker), 1u) << first;
    EXPECT_EQ(Count(first, "<tr>"), 4u);
    for (const char* target : {"180000", "360000", "1060000", "570000"})
        EXPECT_EQ(Count(first, std::string("href=\"vora-offset:") + target + "\""), 1u) << target;
    EXPECT_EQ(first.find("vora-offset:660000"), std::string::npos);
    // The limit stays set on the render, yet both row lists come out whole. Eventtrace gives eight
    // rows: the six print rows plus the two transducer changes.
    EXPECT_EQ(Rows(eventLog_, "print", log.Track()), printed);
    EXPECT_EQ(Rows(eventLog_, "eventtrace", log.Track()).size(), 8u);

    // Windows of rows after the first ones: each holds its rows, the marker while rows
    // follow it, and the last the warnings; together they hold the page's rows in order.
    auto rowsOf = [](const std::string& html) {
        std::vector<std::string> rows;
        for (size_t at = html.find("<tr>"); at != std::string::npos; at = html.find("<tr>", at + 1))
            rows.push_back(html.substr(at, html.find("</tr>", at) - at));
        return rows;
    };
    // Rows left the eventtrace mode on the render, so the page mode is restored before the
    // windows.
    eventLog_.SetStartMode("");
    std::vector<std::string> windows;
    // With a limit of 2, offsets 0, 2 and 4 cut the six rows into three windows. Windows 0 and 2
    // have rows after them and carry the marker. Only the window at offset 4 carries the warning.
    for (LONG offset : {0, 2, 4}) {
        ASSERT_EQ(eventLog_.SetParam(Bstr(kRowLimitParam), Variant::I4(2)), S_OK);
        ASSERT_EQ(eventLog_.SetParam(Bstr(kRowOffsetParam), Variant::I4(offset)), S_OK);
        const std::string window = PageHtml(eventLog_, log);
        EXPECT_EQ(Count(window, "<tr>"), 2u) << offset;
        EXPECT_EQ(Count(window, kFirstRowsMarker), offset < 4 ? 1u : 0u) << offset;
        EXPECT_EQ(Count(window, "Record 12 was cut short"), offset < 4 ? 0u : 1u) << offset;
        for (std::string& row : rowsOf(window))
            windows.push_back(std::move(row));
    }
    EXPECT_EQ(windows, rowsOf(whole));
    // An empty limit lifts it. Offset 5 then skips five rows and keeps the sixth, which is the
    // whole page's last row.
    ASSERT_EQ(eventLog_.SetParam(Bstr(kRowLimitParam), Variant(Bstr::Empty())), S_OK);
    ASSERT_EQ(eventLog_.SetParam(Bstr(kRowOffsetParam), Variant::I4(5)), S_OK);
    EXPECT_EQ(rowsOf(PageHtml(eventLog_, log)), std::vector<std::string>{rowsOf(whole).back()});
    // The offset is cleared so that the forged log below renders from its first row.
    ASSERT_EQ(eventLog_.SetParam(Bstr(kRowOffsetParam), Variant(Bstr::Empty())), S_OK);

    // Recording text that reads like the marker stays text.
    TrackBuilder forged;
    forged.Add(0, "user", {{"ser", "1"}, {"status", "0"}}, kFirstRowsMarker)
        .Add(1000, "breech",
             {{"ser", "2"},
              {"status", "0"},
              {"ack-mode", "2"},
              {"ack-time", "0"},
              {"ack-id", kFirstRowsMarker},
              {"ack-note", ""}})
        .Add(2000, "warning", {}, kFirstRowsMarker);
    // The page mode is restored after Rows. The marker text in the note, the ack id and the
    // warning must not show up as the marker.
    eventLog_.SetStartMode("");
    EXPECT_EQ(Count(PageHtml(eventLog_, forged), kFirstRowsMarker), 0u);
}

TEST_F(Stylesheets, InformationPageShowsPatientDataOnlyWhenAsked) {
    XSLRender render;
    // 225 is the information sheet's number, given as a literal, with no texts sheet.
    ASSERT_EQ(render.Init(Variant::I4(225), Variant(), Bstr()), S_OK);
    TrackBuilder header;
    header
        .Add(0, "header",
             {{"version", "6"},
              {"file-source", "0"},
              {"file-source-string", "Monitor"},
              {"unit-name", "VORA M20 (1.2)"},
              {"sw-version", "7"},
              {"sw-version-string", "SW 1.2"},
              {"dsp-sw-version-string", "DSP 3"},
              {"dsp-hw-version-string", "HW 4"},
              {"ethernet-id", "A1-B2-C3-D4-E5-F6"}})
        .Add(10, "patient-name", {}, "Old Name")
        .Add(20, "patient-name", {}, "Jane <Doe>")
        .Add(30, "patient-id", {}, "ID-42");
    // The children of the header, as the adapter appends them.
    ComPtr<IXMLDOMNode> h;
    ASSERT_EQ(header.Document()->selectSingleNode(Bstr("/track/header"), &h), S_OK);
    auto doc = header.Document();
    auto child = [&](IXMLDOMNode* parent, const char* name) {
        ComPtr<IXMLDOMElement> e;
        EXPECT_EQ(doc->createElement(Bstr(name), &e), S_OK);
        EXPECT_EQ(parent->appendChild(e.Get(), nullptr), S_OK);
        return e;
    };
    // The start is written as text, and the expected string comes from FormatLocalStart, so it
    // follows the offset the fixture pinned.
    auto start = child(h.Get(), "start-time");
    start->put_text(Bstr("2026-12-13T13:40:44"));
    auto setup = child(h.Get(), "setup-info");
    auto field = child(setup.Get(), "field");
    // Only this field is marked changed. The page shows its value in bold, while the Alarm value
    // stands plain.
    field->setAttributeText(Bstr("changed"), Bstr("1"));
    field->setAttributeText(Bstr("name"), Bstr("Paper speed"));
    field->setAttributeText(Bstr("value"), Bstr("3 cm/min"));
    field = child(setup.Get(), "field");
    field->setAttributeText(Bstr("name"), Bstr("Alarm"));
    field->setAttributeText(Bstr("value"), Bstr("On"));

    // With show-patient-info unset, neither the patient section nor either name appears, though
    // the header holds both.
    std::string html = PageHtml(render, header);
    EXPECT_EQ(html.find("Patient data"), std::string::npos);
    EXPECT_EQ(html.find("Jane"), std::string::npos);
    EXPECT_NE(html.find(FormatLocalStart("2026-12-13T13:40:44")), std::string::npos);
    EXPECT_NE(html.find("<b>VORA M20 (1.2)</b>"), std::string::npos) << html;
    EXPECT_EQ(html.find("File source"), std::string::npos);
    EXPECT_NE(html.find("<b>A1-B2-C3-D4-E5-F6</b>"), std::string::npos);
    EXPECT_NE(html.find("<b>3 cm/min</b>"), std::string::npos);
    EXPECT_NE(html.find(">On<"), std::string::npos);

    // String values, even "yes" and "-1", keep patient data hidden. Only the integer 1 below shows
    // it.
    for (const char* no : {"0", "", "yes", "-1"}) {
        ASSERT_EQ(render.SetParam(Bstr("show-patient-info"), Variant(no)), S_OK);
        EXPECT_EQ(PageHtml(render, header).find("Patient data"), std::string::npos) << no;
    }
    ASSERT_EQ(render.SetParam(Bstr("show-patient-info"), Variant::I4(1)), S_OK);
    html = PageHtml(render, header);
    // Only the later patient-name event is shown, and it is escaped; the earlier name does not
    // appear at all.
    EXPECT_NE(html.find("<b>Jane &lt;Doe&gt;</b>"), std::string::npos) << html;
    EXPECT_EQ(html.find("Old Name"), std::string::npos);
    EXPECT_NE(html.find("<b>ID-42</b>"), std::string::npos);
}

TEST_F(Stylesheets, InitTakesOnlyTheModulesOwnStylesheets) {
    XSLRender render;
    // Three inputs are refused: a path, a file URL as the texts sheet, and a number with no
    // compiled-in sheet. After them the render is still not ready.
    EXPECT_EQ(render.Init(Variant("/etc/passwd"), Variant(), Bstr()), E_FAIL);
    EXPECT_EQ(render.Init(Variant::I4(214), Variant("file:///tmp/x.xsl"), Bstr()), E_FAIL);
    EXPECT_EQ(render.Init(Variant::I4(999), Variant(), Bstr()), E_FAIL);
    EXPECT_FALSE(render.Ready());
    // The number written as a string is refused as well. A 2-byte integer with the second argument
    // marked not given is accepted, and the third argument leaves the base URL at the module's own
    // scheme.
    ASSERT_EQ(render.Init(Variant("225"), Variant(), Bstr("ignored")), E_FAIL);
    ASSERT_EQ(render.Init(Variant::I2(225), Variant::Error(DISP_E_PARAMNOTFOUND), Bstr("x")), S_OK);
    EXPECT_EQ(render.BaseUrl(), "vora-res:");
}

TEST(PageTime, EventClockIsTheLocalTimeOfStartPlusT) {
    struct Case {
        const char* start;
        const char* t;
        const char* clock;
    } cases[] = {
        {"12/13/2026 1:40:44 PM", "0", "08:40"},
        {"12/13/2026 1:40:44 PM", "3600000", "09:40"},
        {"12/13/2026 1:40:44 PM", "-36000000", "22:40"},  // the day before
        {"12/13/2026 1:40:44 PM", "59999 ms", "08:41"},   // the leading number
        {"12/13/2026 1:40:44 PM", "", "08:40"},
        {"not a date", "60000", "19:01"},  // the zero date, midnight UTC
        {"6/1/2025 11:05:00 PM", "0", "18:05"},
        {"12/13/2026 1:40:44 PM", "60000", "08:41"},  // each start read afresh
    };
    // With -300 throughout, 13:40:44 UTC is 08:40:44 local. 3600000 ms is one hour, giving 09:40.
    // -36000000 is ten hours back, giving 22:40 the day before. "59999 ms" reads as 59999 and
    // reaches 08:41:43. An empty t counts as 0. An unreadable start is the zero date, so 60000
    // gives 00:01 UTC, which is 19:01 local. 23:05 UTC gives 18:05.
    for (const Case& c : cases)
        EXPECT_EQ(FormatEventClock(c.start, c.t, -300), c.clock) << c.start << " + " << c.t;
}

}  // namespace
}  // namespace vora::visual::test
