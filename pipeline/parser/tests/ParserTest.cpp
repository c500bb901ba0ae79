/*
 * Drives CVoraParser through its push interface with byte streams built by RecordingFileBuilder.
 * It checks the header properties, the HRESULT and error text of each call, the events a connected
 * ParserEventLog sink records, and the parser's state. Bytes arrive through Parse(data, size), and
 * Parse(nullptr, 0) marks the end of input; a clean parse then sits in psFinished, while a stored
 * failure keeps psFailed. ParseBytes returns a ParseRun holding the push and end results, the
 * error text and the logged lines. TakeErrorText gives the error text of the last failing call.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "pipeline/parser/CVoraParser.h"
#include "pipeline/parser/tests/ParserHarness.h"
#include "platform/com/ErrorInfo.h"
#include "platform/time/LocalTime.h"
#include "testing/ParserEventLog.h"
#include "testing/RecordingFileBuilder.h"
#include "testing/TempDir.h"

namespace {

using namespace vora::parser;
using namespace vora::parser::test;
using vora::format::HeaderForm;
using vora::format::RecordId;
using vora::testing::ParserEventLog;
using vora::testing::RecordingFileBuilder;

// Lines are compared whole, so a prefix of a line does not match.
bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(ParserHeader, ReadsBothFormsOfEveryVersion) {
    for (HeaderForm form : {HeaderForm::Older, HeaderForm::Newer}) {
        for (uint32_t v = 1; v <= 6; ++v) {
            // The trace names the form and version, so a failure points at one of the twelve
            // combinations.
            SCOPED_TRACE(testing::Message() << "form " << int(form) << " version " << v);
            RecordingFileBuilder b(form, v);
            // Version 2 gets content version 3 and every other version gets 11. Both are accepted,
            // so a field read from the wrong place shows up as a mismatch below.
            b.Header().ContentVersion = v == 2 ? 3 : 11;
            b.Header().IgnoredContentWord = 99;  // the older form's unused word in version 2
            b.Header().CodePage = 1;
            b.Header().FileSource = 3;
            b.Header().CompressionMode = 5;
            b.Header().EthernetId = 0x0A0B0C0D0E0Full;
            b.Header().SetupInfo = "K=\"1\";";
            b.Header().CaseName = "Case \x8A";  // 1250: S caron; 1252: S caron as well
            b.UA(7);
            const ParseRun run = ParseBytes(b.Bytes());
            EXPECT_EQ(run.endResult, S_OK);
            ASSERT_EQ(run.recordLines, std::vector<std::string>{"VorUA 0 7"});
            ULONG value = 0;
            run.parser->get_HeaderVersion(&value);
            EXPECT_EQ(value, v);
            run.parser->get_ContentVersion(&value);
            EXPECT_EQ(value, v == 2 ? 3u : 11u);
            run.parser->get_CompressionMode(&value);
            EXPECT_EQ(value, 5u);
            run.parser->get_FileSource(&value);
            EXPECT_EQ(value, 3u);
            LONGLONG ethernet = -1;
            run.parser->get_EthernetId(&ethernet);
            // Versions below 2 carry no ethernet id, so it reads as 0 despite the value set above.
            EXPECT_EQ(ethernet, v >= 2 ? 0x0A0B0C0D0E0F : 0);
            // The field value 1 gives code page 1250 only from version 4 on. Earlier versions keep
            // 1252 whatever the field holds.
            EXPECT_EQ(run.parser->CodePage(), v >= 4 ? 1250u : 1252u);
            Bstr text;
            run.parser->get_SetupInfoString(&text);
            EXPECT_EQ(text.Str(), "K=\"1\";");
            run.parser->get_CaseName(&text);
            // Byte 0x8A becomes the UTF-8 pair C5 A0 under both code pages, so this check holds
            // for every version.
            EXPECT_EQ(text.Str(), "Case \xC5\xA0");
        }
    }
}

TEST(ParserHeader, RefusesBadVersionsWithTheirTexts) {
    struct Case {
        uint32_t headerVersion, contentVersion;
        const char* text;
    };
    // Values are printed as signed 32-bit numbers: 0xFFFFFFFF appears as -1 and 0x80000000 as
    // -2147483648.
    const Case cases[] = {
        {0, 10, "Invalid header version (0)."},
        {7, 10, "Invalid header version (7)."},
        {0xFFFFFFFF, 10, "Invalid header version (-1)."},
        {6, 2, "Invalid content version (2)."},
        {3, 13, "Invalid content version (13)."},
        {6, 0x80000000, "Invalid content version (-2147483648)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingFileBuilder b(HeaderForm::Newer, 6);
        b.Header().ContentVersion = c.contentVersion;
        b.UA(1);
        std::vector<uint8_t> bytes = b.Bytes();
        // Overwrites the little-endian header version word at byte 12; for example, 7 becomes the
        // bytes 07 00 00 00.
        for (int i = 0; i < 4; ++i)
            bytes[12 + i] = uint8_t(c.headerVersion >> (8 * i));
        const ParseRun run = ParseBytes(bytes);
        // The first push already fails on the version word, before any record is reached.
        EXPECT_EQ(run.pushResults[0], DISP_E_EXCEPTION);
        EXPECT_EQ(run.endResult, DISP_E_EXCEPTION);
        EXPECT_EQ(run.errorText, c.text);  // the end of input repeats the stored failure
        // The failure stops parsing before VorHeaderComplete, but the end call still raises
        // VorParseEnd.
        EXPECT_EQ(run.parser->State(), CVoraParser::psFailed);
        EXPECT_FALSE(Contains(run.lines, "VorHeaderComplete"));
        EXPECT_TRUE(Contains(run.lines, "VorParseEnd"));
    }
}

TEST(ParserEndOfInput, ResultsByWhereTheInputStops) {
    RecordingFileBuilder b;
    b.Header().CaseName = "case";
    b.UA(1).UA(2);
    const std::vector<uint8_t> whole = b.Bytes();
    // cut(n) yields the first n bytes of the whole file.
    auto cut = [&](size_t n) { return std::vector<uint8_t>(whole.begin(), whole.begin() + n); };
    // With an empty setup info, the case name's length word sits at 74 and its text starts at 78.
    // Cutting at 80 therefore stops two bytes into "case".
    const size_t caseNameAt = 74 + 4;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        HRESULT result;
        const char* error;
        size_t records;
    };
    // Input that ends anywhere inside the header is corrupt. Input that ends after the header
    // succeeds and counts only complete records, so a partial last record is dropped silently.
    // HeaderSize() + 2 covers exactly one two-byte UA record.
    const Case cases[] = {
        {"nothing pushed", {}, DISP_E_EXCEPTION, "The file is corrupt.", 0},
        {"inside the prefix", cut(5), DISP_E_EXCEPTION, "The file is corrupt.", 0},
        {"inside the case name", cut(caseNameAt + 2), DISP_E_EXCEPTION, "The file is corrupt.", 0},
        {"inside the header tail", cut(b.HeaderSize() - 1), DISP_E_EXCEPTION,
         "The file is corrupt.", 0},
        {"right after the header", cut(b.HeaderSize()), S_OK, "", 0},
        {"after the first record", cut(b.HeaderSize() + 2), S_OK, "", 1},
        {"inside the last record", cut(whole.size() - 1), S_OK, "", 1},
        {"whole", whole, S_OK, "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ParseRun run = ParseBytes(c.bytes);
        EXPECT_EQ(run.endResult, c.result);
        EXPECT_EQ(run.errorText, c.error);
        EXPECT_EQ(run.recordLines.size(), c.records);
        ASSERT_FALSE(run.lines.empty());
        EXPECT_EQ(run.lines.back(), "VorParseEnd");
        // VorParseBegin is raised only once some bytes have arrived. An empty input produces only
        // the end event.
        EXPECT_EQ(Contains(run.lines, "VorParseBegin"), !c.bytes.empty());
    }
}

TEST(ParserEndOfInput, AfterTheEndNothingChanges) {
    RecordingFileBuilder b;
    b.UA(1).UA(2);
    const std::vector<uint8_t> bytes = b.Bytes();
    // RecordOffset(1) is where the second record starts, so one byte past it splits that record.
    const size_t cut = b.RecordOffset(1) + 1;  // inside the second record
    auto parser = CVoraParser::CreateObject();
    auto log = ParserEventLog::CreateObject();
    log->Connect(static_cast<IParser*>(parser.Get()));
    parser->Parse(bytes.data(), cut);
    // Ending with half a record pending still returns S_OK and reaches psFinished.
    EXPECT_EQ(parser->Parse(nullptr, 0), S_OK);
    EXPECT_EQ(parser->State(), CVoraParser::psFinished);
    const size_t lines = log->Lines().size();
    // Bytes pushed after the end return S_OK but raise no event and do not restart parsing, as the
    // unchanged line count shows.
    EXPECT_EQ(parser->Parse(bytes.data() + cut, bytes.size() - cut), S_OK);
    EXPECT_EQ(parser->Parse(nullptr, 0), S_OK);  // not "The file is corrupt."
    EXPECT_EQ(log->Lines().size(), lines);
    EXPECT_EQ(parser->State(), CVoraParser::psFinished);
}

TEST(ParserEndOfInput, FailureStaysTheResult) {
    RecordingFileBuilder b(HeaderForm::Newer, 6);
    // Content version 1 is refused, so the very first push fails.
    b.Header().ContentVersion = 1;
    const std::vector<uint8_t> bytes = b.Bytes();
    auto parser = CVoraParser::CreateObject();
    EXPECT_EQ(parser->Parse(bytes.data(), bytes.size()), DISP_E_EXCEPTION);
    EXPECT_EQ(TakeErrorText(), "Invalid content version (1).");
    // Further bytes, the end of input and a second end all give the stored failure.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(parser->Parse(bytes.data(), bytes.size()), DISP_E_EXCEPTION);
        EXPECT_EQ(TakeErrorText(), "Invalid content version (1).");
    }
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(parser->Parse(nullptr, 0), DISP_E_EXCEPTION);
        EXPECT_EQ(TakeErrorText(), "Invalid content version (1).");
    }
}

TEST(ParserEndOfInput, UnknownIdStopsReadingForGood) {
    RecordingFileBuilder b;
    // Raw inserts the byte 0x02 as a record id the parser does not know, between two valid UA
    // records.
    b.UA(1).Raw(std::vector<uint8_t>{0x02}).UA(2);
    const std::vector<uint8_t> bytes = b.Bytes();
    auto parser = CVoraParser::CreateObject();
    auto log = ParserEventLog::CreateObject();
    log->Connect(static_cast<IParser*>(parser.Get()));
    // S_FALSE means the first record was delivered, a warning was raised, and the rest, including
    // the second UA, was ignored.
    EXPECT_EQ(parser->Parse(bytes.data(), bytes.size()), S_FALSE);
    // With a 2-byte UA record before it, the reported offset of 101 puts this file's header at 99
    // bytes.
    const std::vector<std::string> expected = {"VorUA 0 1",
                                               "VorParseWarning 0 \"Invalid token encountered. "
                                               "Offset: 101 bytes.\""};
    EXPECT_EQ(log->RecordLines(), expected);
    // The same warning also appears as an #OnParseWarning line.
    EXPECT_TRUE(Contains(log->Lines(),
                         "#OnParseWarning 0 \"Invalid token encountered. Offset: "
                         "101 bytes.\""));
    const size_t lines = log->Lines().size();
    EXPECT_EQ(parser->Parse(bytes.data(), 3), S_FALSE);  // dropped, no second warning
    EXPECT_EQ(log->Lines().size(), lines);
    // End of input keeps returning S_FALSE, and the state stays psRecords instead of moving to
    // psFinished.
    EXPECT_EQ(parser->Parse(nullptr, 0), S_FALSE);
    EXPECT_EQ(parser->State(), CVoraParser::psRecords);
}

TEST(ParserEndOfInput, IncompleteRecordingCheck) {
    struct Case {
        uint32_t fileSource;
        const char* setup;
        bool tail;
        bool warns;
    };
    // With file source 8, every setup text warns except the H3Z anonymizer, unless a tail record
    // is present. File sources 0 and 20 never warn in these cases.
    const Case cases[] = {
        {8, "VOR_ANONYMIZER=\"H3Z\";", false, false},
        {8, "VOR_ANONYMIZER=\"H4N\";", false, true},
        {8, "VOR_ANONYMIZER=\"H5A\";", false, true},
        {8, "VOR_ANONYMIZER=\"K4N\";", false, true},
        {8, "A=\"b\";", false, true},
        {8, "A=\"b\";", true, false},
        {0, "A=\"b\";", false, false},
        {20, "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fileSource << " " << c.setup << " " << c.tail);
        RecordingFileBuilder b;
        b.Header().FileSource = c.fileSource;
        b.Header().SetupInfo = c.setup;
        b.UA(1).UA(2);
        // A tail record with a total time removes the warning in a case that otherwise warns.
        if (c.tail)
            b.Tail({.totalTime = 1000});
        const ParseRun run = ParseBytes(b.Bytes());
        // The warning makes the end result S_FALSE. Its leading 500 is the same number the second
        // UA record carries.
        EXPECT_EQ(run.endResult, c.warns ? S_FALSE : S_OK);
        EXPECT_EQ(Contains(run.lines,
                           "VorParseWarning 500 \"The recording appears to be "
                           "incomplete.\""),
                  c.warns);
        // Only the custom interface hears of it, just before the end.
        if (c.warns) {
            EXPECT_EQ(run.lines[run.lines.size() - 2].substr(0, 15), "VorParseWarning");
            EXPECT_EQ(run.lines.back(), "VorParseEnd");
        }
        for (const std::string& l : run.lines)
            EXPECT_NE(l.substr(0, 15), "#OnParseWarning");
    }
}

TEST(ParserCodePage, ConvertsEveryTextWithTheHeadersCodePage) {
    struct Case {
        uint32_t codePage;
        const char* name;  // UTF-8 of the bytes "\x8A\xE8"
        bool warns;
    };
    // A code page field of 0 reads as 1252, and 1 or 1250 read as 1250. The unsupported 99 also
    // ends the parse with S_FALSE.
    const Case cases[] = {
        {0, "\xC5\xA0\xC3\xA8", false},  // 1252: S caron, e grave
        {1, "\xC5\xA0\xC4\x8D", false},  // 1250: S caron, c caron
        {1250, "\xC5\xA0\xC4\x8D", false},
        {99, "\xC5\xA0\xC3\xA8", true},  // refused: the ANSI code page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codePage);
        RecordingFileBuilder b(HeaderForm::Newer, 6);
        b.Header().CodePage = c.codePage;
        b.Header().SetupInfo = "\x8A\xE8";
        // The same two bytes go into setup info, a patient name record and an event log record, so
        // every text path uses the header's code page.
        b.PatientText(RecordId::PatientDataName, "\x8A\xE8");
        b.EventLog2({.type = 0, .text = "\x8A\xE8"});
        const ParseRun run = ParseBytes(b.Bytes());
        EXPECT_EQ(run.endResult, c.warns ? S_FALSE : S_OK);
        const std::string name = c.name;
        EXPECT_TRUE(Contains(run.lines, "VorPatientDataName 0 \"" + name + "\""));
        EXPECT_TRUE(Contains(run.lines, "VorEventUser 0 0 stPreliminary \"" + name + "\""));
        Bstr setup;
        run.parser->get_SetupInfoString(&setup);
        EXPECT_EQ(setup.Str(), name);
        const std::string warning =
            "0 \"Unsupported code page: 99. Some characters in the event log may not render "
            "properly. \\x0A\"";
        EXPECT_EQ(Contains(run.lines, "VorParseWarning " + warning), c.warns);
        EXPECT_EQ(Contains(run.lines, "#OnParseWarning " + warning), c.warns);
    }
}

TEST(ParserProperties, DerivedTexts) {
    // A fixed UTC offset of 60 minutes makes the start time's conversion independent of the
    // machine's time zone.
    vora::datetime::SetUtcOffsetOverride(60);
    RecordingFileBuilder b;
    b.Header().FileSource = 8;
    b.Header().SoftwareVersionId = 0x8104;
    b.Header().DspSoftwareVersionId = 0x0C01;
    b.Header().DspHardwareVersionId = 0x81C0;
    b.Header().EthernetId = 0x0807060504030201ull;
    b.Header().StartTime = 132000000000000000ull;  // 2019-04-17 18:40 local
    b.Tail({});
    auto parser = CVoraParser::CreateObject();
    Bstr text;
    DATE start = -1;
    parser->get_SetupInfoString(&text);
    // Before any bytes are read, setup info is a null string and the start time is 0.
    EXPECT_TRUE(text.IsNull());  // nothing read yet
    parser->get_StartTime(&start);
    EXPECT_EQ(start, 0.0);
    const std::vector<uint8_t> bytes = b.Bytes();
    ASSERT_EQ(parser->Parse(bytes.data(), bytes.size()), S_OK);
    parser->get_SoftwareVersionIdString(&text);
    EXPECT_EQ(text.Str(), "K1D");
    parser->get_DspSoftwareVersionIdString(&text);
    EXPECT_EQ(text.Str(), "H12A");
    parser->get_DspHardwareVersionIdString(&text);
    EXPECT_EQ(text.Str(), "K1");
    parser->get_FileSourceString(&text);
    EXPECT_EQ(text.Str(), "M20 monitor");
    parser->get_GuidString(&text);
    // The first three GUID groups are the ethernet id's bytes in little-endian order: bytes 01 to
    // 08 give 04030201, 0605 and 0807.
    EXPECT_EQ(text.Str(), "{04030201-0605-0807-0000-5AF64CF5D401}");
    parser->get_SetupInfoString(&text);
    // After parsing, the empty setup info is an empty non-null string, unlike its state before.
    EXPECT_FALSE(text.IsNull());
    EXPECT_TRUE(text.IsEmpty());
    // A DATE is whole days plus a day fraction; here 17/24 is the hours and 40/1440 the minutes of
    // the UTC time.
    parser->get_StartTime(&start);
    // UTC is an hour earlier: 2019-04-17 17:40.
    EXPECT_NEAR(start, 43572.0 + 17.0 / 24 + 40.0 / 1440, 1e-9);

    // A start time that cannot be converted reads as 0.
    RecordingFileBuilder bad;
    // A start time of 0 cannot be converted, so the property reads 0 instead of failing.
    bad.Header().StartTime = 0;
    const ParseRun run = ParseBytes(bad.Bytes());
    run.parser->get_StartTime(&start);
    EXPECT_EQ(start, 0.0);
    // Clearing the override returns later tests to the machine's own offset.
    vora::datetime::SetUtcOffsetOverride(std::nullopt);
}

TEST(ParserApi, ArgumentsAndInterfaces) {
    auto parser = CVoraParser::CreateObject();
    // Null data with a nonzero size is E_POINTER, whereas null with size 0 signals the end of
    // input.
    EXPECT_EQ(parser->Parse(nullptr, 5), E_POINTER);
    EXPECT_EQ(parser->ParseFile(Bstr()), E_POINTER);
    EXPECT_EQ(parser->get_HeaderVersion(nullptr), E_POINTER);
    EXPECT_EQ(parser->get_GuidString(nullptr), E_POINTER);
    EXPECT_EQ(parser->get_SoftwareVersionIdString(nullptr), E_POINTER);
    // Reset on a fresh parser succeeds.
    EXPECT_EQ(parser->Reset(), S_OK);

    ComPtr<ISupportErrorInfo> sei = parser.As<ISupportErrorInfo>();
    ASSERT_EQ(bool(sei), true);
    EXPECT_EQ(sei->InterfaceSupportsErrorInfo(IParser::iid), S_OK);
    EXPECT_EQ(sei->InterfaceSupportsErrorInfo(IVoraParser::iid), S_OK);
    // Error info is supported for both parser interfaces but not for IObjectWithSite.
    EXPECT_EQ(sei->InterfaceSupportsErrorInfo(IObjectWithSite::iid), S_FALSE);

    ComPtr<IProvideClassInfo2> info = parser.As<IProvideClassInfo2>();
    ASSERT_EQ(bool(info), true);
    GUID source{};
    info->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &source);
    // The default source dispatch interface is _DVoraParserEvents, the one dispatch clients bind
    // their events to.
    EXPECT_EQ(source, _DVoraParserEvents::iid);

    ComPtr<IConnectionPointContainer> cpc = parser.As<IConnectionPointContainer>();
    ASSERT_EQ(bool(cpc), true);
    // Three connection points are offered: property change notification and both event interfaces.
    for (const IID& iid :
         {IPropertyNotifySink::iid, _DVoraParserEvents::iid, _IVoraParserEvents::iid}) {
        ComPtr<IConnectionPoint> cp;
        EXPECT_EQ(cpc->FindConnectionPoint(iid, &cp), S_OK);
    }
    ComPtr<IDispatch> disp = parser.As<IDispatch>();
    EXPECT_EQ(bool(disp), true);
    ComPtr<IObjectWithSite> site = parser.As<IObjectWithSite>();
    EXPECT_EQ(bool(site), true);
}

TEST(ParserApi, ResetDoesNotStartAnotherFile) {
    RecordingFileBuilder b;
    b.UA(1);
    const std::vector<uint8_t> bytes = b.Bytes();
    auto parser = CVoraParser::CreateObject();
    auto log = ParserEventLog::CreateObject();
    log->Connect(static_cast<IParser*>(parser.Get()));
    parser->Parse(bytes.data(), bytes.size());
    // Reset keeps the header and the running state. The bytes {0x01, 9} afterwards parse as one
    // more UA with leading number 500, not as a new header.
    parser->Reset();
    const uint8_t more[] = {0x01, 9};
    EXPECT_EQ(parser->Parse(more, 2), S_OK);
    EXPECT_EQ(log->RecordLines(), (std::vector<std::string>{"VorUA 0 1", "VorUA 500 9"}));
}

TEST(ParserApi, SinkFailuresAreIgnoredAndSinkExceptionsFailTheParse) {
    RecordingFileBuilder b;
    b.UA(1).UA(2).UA(3);
    const std::vector<uint8_t> bytes = b.Bytes();
    {
        auto parser = CVoraParser::CreateObject();
        auto log = ParserEventLog::CreateObject();
        log->Connect(static_cast<IParser*>(parser.Get()));
        // The sink returns E_FAIL from every event. The parser ignores those results and delivers
        // all three records.
        log->FailWith(E_FAIL);
        EXPECT_EQ(parser->Parse(bytes.data(), bytes.size()), S_OK);
        EXPECT_EQ(parser->Parse(nullptr, 0), S_OK);
        EXPECT_EQ(log->RecordLines().size(), 3u);
    }
    {
        auto parser = CVoraParser::CreateObject();
        auto log = ParserEventLog::CreateObject();
        log->Connect(static_cast<IParser*>(parser.Get()));
        // The sink throws on the second record's event. The parser turns this into
        // DISP_E_EXCEPTION with a generic text, drops the third record and repeats the failure at
        // the end of input.
        log->ThrowOn("VorUA 500");
        EXPECT_EQ(parser->Parse(bytes.data(), bytes.size()), DISP_E_EXCEPTION);
        EXPECT_EQ(TakeErrorText(), "Unknown parse error");
        EXPECT_EQ(parser->Parse(nullptr, 0), DISP_E_EXCEPTION);
        EXPECT_EQ(TakeErrorText(), "Unknown parse error");
        EXPECT_EQ(log->RecordLines(), (std::vector<std::string>{"VorUA 0 1", "VorUA 500 2"}));
    }
    {
        auto parser = CVoraParser::CreateObject();  // no sink at all
        EXPECT_EQ(parser->Parse(bytes.data(), bytes.size()), S_OK);
        EXPECT_EQ(parser->Parse(nullptr, 0), S_OK);
    }
}

TEST(ParserApi, ASinkThatLeavesDuringACallHearsNothingMore) {
    RecordingFileBuilder b;
    b.UA(1).UA(2).UA(3);
    const std::vector<uint8_t> bytes = b.Bytes();
    auto parser = CVoraParser::CreateObject();
    auto leaving = ParserEventLog::CreateObject();
    auto staying = ParserEventLog::CreateObject();
    leaving->Connect(static_cast<IParser*>(parser.Get()));
    staying->Connect(static_cast<IParser*>(parser.Get()));
    // This sink disconnects while handling the second record. It keeps that event but hears
    // nothing after it, while the other sink receives all three records and the end event.
    leaving->DisconnectOn("VorUA 500");
    EXPECT_EQ(parser->Parse(bytes.data(), bytes.size()), S_OK);
    EXPECT_EQ(parser->Parse(nullptr, 0), S_OK);
    EXPECT_EQ(leaving->RecordLines(), (std::vector<std::string>{"VorUA 0 1", "VorUA 500 2"}));
    EXPECT_EQ(staying->RecordLines().size(), 3u);
    EXPECT_EQ(staying->Lines().back(), "VorParseEnd");
}

// A sink that leaves between pushes is no longer held by the parser: one that holds its
// source would otherwise never be freed.
TEST(ParserApi, ASinkThatLeftIsReleased) {
    RecordingFileBuilder b;
    b.UA(1).UA(2);
    const std::vector<uint8_t> bytes = b.Bytes();
    auto parser = CVoraParser::CreateObject();
    auto log = ParserEventLog::CreateObject();
    log->Connect(static_cast<IParser*>(parser.Get()));
    // The cut falls at the start of the second record, so the first push ends on a record
    // boundary.
    const size_t cut = b.RecordOffset(1);
    ASSERT_EQ(parser->Parse(bytes.data(), cut), S_OK);
    log->Disconnect();
    // AddRef followed by Release returns the remaining count. A count of 1 shows the parser
    // dropped its reference on Disconnect.
    log->AddRef();
    EXPECT_EQ(log->Release(), 1u) << "only the test holds the sink";
    EXPECT_EQ(parser->Parse(bytes.data() + cut, bytes.size() - cut), S_OK);
    // The second record, pushed after the sink left, never reached it.
    EXPECT_EQ(log->RecordLines(), std::vector<std::string>{"VorUA 0 1"});
}

TEST(ParserFile, ReadsAWholeFileOrReportsWhyNot) {
    const vora::testing::TempDir dir("vora-parser");
    const std::string path = dir.File("parser-file.vor");
    RecordingFileBuilder b;
    // Five thousand UA records, with values wrapping past 255.
    for (int i = 0; i < 5000; ++i)
        b.UA(static_cast<uint8_t>(i));
    b.WriteFile(path);
    const ParseRun pushed = ParseBytes(b.Bytes());

    auto parser = CVoraParser::CreateObject();
    auto log = ParserEventLog::CreateObject();
    log->Connect(static_cast<IParser*>(parser.Get()));
    EXPECT_EQ(parser->ParseFile(Bstr(path)), S_OK);
    // Reading the file must yield exactly the records produced by pushing its bytes at once.
    EXPECT_EQ(log->RecordLines(), pushed.recordLines);

    auto missing = CVoraParser::CreateObject();
    auto silent = ParserEventLog::CreateObject();
    silent->Connect(static_cast<IParser*>(missing.Get()));
    // A missing file returns an error HRESULT without raising any event, not even the begin or end
    // event.
    EXPECT_EQ(missing->ParseFile(Bstr(dir.File("no-such-file.vor"))), MakeHResult(0x80080002));
    EXPECT_TRUE(silent->Lines().empty());
    // A directory path fails with a different HRESULT than a missing file does.
    EXPECT_EQ(missing->ParseFile(Bstr(dir.Path().string())),
              MakeHResult(0x80080005));  // a directory
}

}  // namespace
