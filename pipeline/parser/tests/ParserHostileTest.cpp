/*
 * Feeds the parser damaged recordings: cuts at every byte, header text lengths that cannot fit,
 * ids outside the record table, event-log entries with lying inner lengths, and records whose
 * length runs past the end. Each case checks record lines, results and error text.
 */
#include <gtest/gtest.h>

#include "format/LittleEndian.h"
#include "format/RecordTable.h"
#include "pipeline/parser/tests/ParserHarness.h"
#include "testing/RecordingCatalogue.h"
#include "testing/RecordingFileBuilder.h"

namespace {

using namespace vora::parser;
using namespace vora::parser::test;
using vora::format::ByteWriter;
using vora::format::RecordId;
using vora::testing::RecordingFileBuilder;

std::vector<uint8_t> Cut(const std::vector<uint8_t>& v, size_t n) {
    return std::vector<uint8_t>(v.begin(), v.begin() + n);
}

// Cut anywhere, the parser reports exactly what it reports for the file cut at the start
// of the record the cut falls in; inside the header, the file is corrupt.
TEST(ParserHostile, TruncationAtEveryOffset) {
    const RecordingFileBuilder b = vora::testing::RichEveryRecord();
    const std::vector<uint8_t> bytes = b.Bytes();
    std::vector<size_t> starts;
    for (size_t i = 0; i < b.RecordCount(); ++i)
        starts.push_back(b.RecordOffset(i));
    starts.push_back(bytes.size());
    std::vector<ParseRun> atStart;
    for (size_t s : starts)
        atStart.push_back(ParseBytes(Cut(bytes, s)));

    for (size_t n = 0; n < bytes.size(); ++n) {
        SCOPED_TRACE(n);
        const ParseRun run = ParseBytes(Cut(bytes, n));
        // Any cut short of the full header fails with DISP_E_EXCEPTION and reports no records.
        if (n < b.HeaderSize()) {
            EXPECT_EQ(run.endResult, DISP_E_EXCEPTION);
            EXPECT_EQ(run.errorText, "The file is corrupt.");
            EXPECT_TRUE(run.recordLines.empty());
            continue;
        }
        // k is the last record start at or before n. A cut 3 bytes into record 5 compares with the
        // file cut where record 5 begins.
        const size_t k = std::upper_bound(starts.begin(), starts.end(), n) - starts.begin() - 1;
        EXPECT_EQ(run.recordLines, atStart[k].recordLines);
        EXPECT_EQ(run.endResult, atStart[k].endResult);
    }
}

TEST(ParserHostile, HeaderTextLengthsThatCanNeverFitAreCorruptAtOnce) {
    for (uint32_t length : {0xFFFFFFFFu, 0x80000000u, 126973u}) {
        for (bool caseName : {false, true}) {
            SCOPED_TRACE(testing::Message() << length << (caseName ? " case name" : " setup"));
            RecordingFileBuilder b;
            std::vector<uint8_t> bytes = b.Bytes();
            // The four-byte little-endian length of the setup text sits at offset 70, and that of
            // the case name at 74.
            const size_t at = caseName ? 74 : 70;  // the length word
            for (int i = 0; i < 4; ++i)
                bytes[at + i] = uint8_t(length >> (8 * i));
            // The file stops right after the length word, so the first push must already fail: the
            // length alone decides.
            const ParseRun run = ParseBytes(Cut(bytes, at + 4));
            EXPECT_EQ(run.pushResults[0], DISP_E_EXCEPTION);
            EXPECT_EQ(run.errorText, "The file is corrupt.");
        }
    }
    // The longest text that is accepted arrives in pieces and is read whole.
    RecordingFileBuilder b;
    // 126972 characters are accepted, while 126973 was rejected above. Pushed in slices of up to
    // 4096 bytes, the text spans many pushes.
    b.Header().SetupInfo = std::string(126972, 'x');
    b.UA(1);
    const ParseRun run = ParseBytes(b.Bytes(), RandomSlices(11, 4096));
    EXPECT_EQ(run.endResult, S_OK);
    EXPECT_EQ(run.recordLines, std::vector<std::string>{"VorUA 0 1"});
}

TEST(ParserHostile, EveryForeignIdStopsTheRecordsWhereItStands) {
    for (int id = 0; id < 256; ++id) {
        if (vora::format::IsRecordId(static_cast<uint8_t>(id)))
            continue;
        SCOPED_TRACE(id);
        RecordingFileBuilder b;
        b.UA(1).Raw(std::vector<uint8_t>{static_cast<uint8_t>(id), 1, 1, 1}).UA(2);
        const ParseRun run = ParseBytes(b.Bytes());
        // The one push of the whole file already returns S_FALSE, and the second UA is never
        // reported.
        EXPECT_EQ(run.pushResults[0], S_FALSE);
        EXPECT_EQ(run.endResult, S_FALSE);
        const std::vector<std::string> expected = {
            "VorUA 0 1", "VorParseWarning 0 \"Invalid token encountered. Offset: 101 bytes.\""};
        EXPECT_EQ(run.recordLines, expected);
    }
}

// A second-form entry whose inner lengths lie: reported as a damaged entry, and reading
// goes on with the next record.
TEST(ParserHostile, BadInnerLengthsOfTheSecondForm) {
    struct Case {
        const char* what;
        uint16_t textLength, dataLength, ackIdLength;
        size_t keep;  // payload bytes kept (0: all)
    };
    const Case cases[] = {
        {"text past the record", 200, 0, 0, 0},
        {"text length 0xFFFF", 0xFFFF, 0, 0, 0},
        {"data past the record", 1, 0x7FFF, 0, 0},
        {"ack id past the record", 1, 0, 0x1000, 0},
        {"record shorter than the fixed fields", 1, 0, 0, 13},
        {"no bytes at all", 1, 0, 0, 0xFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> p;
        ByteWriter w(p);
        // The fields before the text length are valid. Each case then makes one inner length
        // overrun the record, or cuts the record short.
        w.U16(1).U16(9).S32(100).S32(200).U16(1);
        w.U16(c.textLength).Bytes("t").U16(c.dataLength).U8(2).S32(300).U16(c.ackIdLength);
        w.Bytes("id").U16(0);
        // A keep of 0xFFFF empties the payload. Any other nonzero keep below the payload size
        // truncates it, as 13 does.
        if (c.keep == 0xFFFF)
            p.clear();
        if (c.keep && c.keep < p.size())
            p.resize(c.keep);
        RecordingFileBuilder b;  // content version 10: the acknowledgement block is read
        b.UA(1).Prefixed(RecordId::Eventlog2, p).UA(2);
        const ParseRun run = ParseBytes(b.Bytes());
        // Unlike a foreign id, a damaged entry costs only its own record: the UA after it still
        // comes at 500.
        const std::vector<std::string> expected = {
            "VorUA 0 1", "VorParseWarning 0 \"Invalid event-log record. Offset: 101 bytes.\"",
            "VorUA 500 2"};
        EXPECT_EQ(run.recordLines, expected);
        EXPECT_EQ(run.endResult, S_FALSE);
    }
}

TEST(ParserHostile, ShortFirstFormEntriesAndOutsizedRecordLengths) {
    // Payloads of 0 to 8 zero bytes each give exactly two record lines and end in S_FALSE.
    for (size_t n = 0; n < 9; ++n) {
        RecordingFileBuilder b;
        b.Prefixed(RecordId::Eventlog, std::vector<uint8_t>(n, 0)).UA(3);
        const ParseRun run = ParseBytes(b.Bytes());
        EXPECT_EQ(run.recordLines.size(), 2u) << n;
        EXPECT_EQ(run.endResult, S_FALSE) << n;
    }
    // Lengths that promise more than the file holds: the record is cut off, not an error.
    for (RecordId id : {RecordId::Custom, RecordId::Tail, RecordId::Eventlog, RecordId::Eventlog2,
                        RecordId::PatientDataName}) {
        SCOPED_TRACE(+id);
        RecordingFileBuilder b;
        // PatientDataName takes a one-byte length and the others a two-byte one, so 0xFF or 0xFFFF
        // promises far more than the two bytes that follow.
        const bool u8 = id == RecordId::PatientDataName;
        b.UA(1).Raw(u8 ? std::vector<uint8_t>{+id, 0xFF, 'a', 'b'}
                       : std::vector<uint8_t>{+id, 0xFF, 0xFF, 'a', 'b'});
        // In 3-byte slices the parser waits across pushes. At the end of input, the cut record
        // yields no line and the result stays S_OK.
        const ParseRun run = ParseBytes(b.Bytes(), {3});
        EXPECT_EQ(run.endResult, S_OK);
        EXPECT_EQ(run.recordLines, std::vector<std::string>{"VorUA 0 1"});
    }
}

}  // namespace
