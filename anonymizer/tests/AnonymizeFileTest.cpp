/*
 * Tests the anonymizer on recording files built in memory. The cases are a byte-exact golden
 * rewrite that drops patient names and IDs, conversion of an older header, failures that each
 * leave only the input behind, refused paths, and the marker appended to the setup text. The
 * golden input and the expected output share Body, which writes the same records with or without
 * the patient records and tails.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <functional>

#include "anonymizer/AnonymizeFile.h"
#include "anonymizer/tests/TempDir.h"
#include "format/FileTail.h"
#include "testing/RecordingFileBuilder.h"

namespace {

using vora::format::ByteWriter;
using vora::format::HeaderForm;
using vora::format::RecordId;
using vora::testing::EventLog2Fields;
using vora::testing::RecordingFileBuilder;

// Distinctive strings, so Contains finds any copy that survives in the output.
const std::string kName = "ZZNAMEZZ";
const std::string kId = "QQID42QQ";

bool Contains(const std::string& haystack, const std::string& needle) {
    return haystack.find(needle) != std::string::npos;
}

// The records every variant of the golden file shares, before and after anonymizing.
void Body(RecordingFileBuilder& b, bool withPatientRecords) {
    const std::vector<uint8_t> sneaky = {0x60, 0x61, 0xFD, 0x60};
    b.UA(1).UA(2).UA(3).UA(4);
    // The "other" patient text is written in both variants, so it passes through unchanged; only
    // the name and ID records are dropped.
    b.PatientText(RecordId::PatientDataOther, "other data");
    // The custom record appears in the expected output too, with the same bytes.
    b.Custom(sneaky);
    b.RR(RecordId::RR_FECG, 1800, 0x0160);
    if (withPatientRecords) {
        b.PatientText(RecordId::PatientDataName, kName).PatientText(RecordId::PatientDataId, kId);
        b.Tail({2, 2000, kName, kId, 2000});
    }
    b.UA(5).Pause(1, 2500).UA(6).UA(7).Pause(0, 3500).UA(8);
    EventLog2Fields event;
    event.type = 6;
    event.serial = 0x6061;
    event.time = 3000;
    event.endTime = 3600;
    event.flags = 1;
    event.text = "\x60\x61\xFD";
    event.data = {0x60, 0xFD};
    event.ackMode = 1;
    event.ackTime = 3700;
    event.ackId = "nurse";
    event.ackNote = "seen";
    b.EventLog2(event);
    if (withPatientRecords) {
        b.Tail({2, 4000, kName, kId, 3000});
    }
}

RecordingFileBuilder GoldenInput() {
    RecordingFileBuilder b(HeaderForm::Newer, 6);
    auto& h = b.Header();
    h.ContentVersion = 10;
    h.CodePage = 1250;
    h.FileSource = 8;
    h.SoftwareVersionId = 0x8401;
    h.CompressionMode = 2;
    h.Reserved1 = 9;
    h.Reserved2 = 9;
    h.DspSoftwareVersionId = 31;
    h.DspHardwareVersionId = 32;
    h.Reserved3 = 33;
    h.StartTime = 0x01D5F4A1B2C3D4E5ull;
    h.TimeZoneOffset = 60;
    h.SetupInfo = "KEY=\"v\"";
    h.CaseName = "CASE1";
    h.Reserved4 = 4;
    h.EthernetId = 0x1122334455667788ull;
    h.Reserved7.fill(7);
    Body(b, true);
    return b;
}

std::string ExpectedOutput() {
    // The setup text has no trailing ';', so one is added before the 58-character marker.
    const std::string setup = std::string("KEY=\"v\";") + AnonymizerMarker;
    std::vector<uint8_t> bytes;
    ByteWriter w(bytes);
    // The value after 6 is 99 plus the setup length plus 5 for "CASE1": 99 + 66 + 5 = 170 here.
    w.U32(54)
        .U32(5)
        .Bytes("VORA")
        .U32(6)
        .U32(static_cast<uint32_t>(99 + setup.size() + 5))
        .U32(10)
        .U32(1250);
    // The input's two 9s after the compression mode 2 come out as 0 and 1, and the time zone
    // offset 60 becomes 0x7FFF.
    w.U32(8)
        .U32(0x8401)
        .U32(2)
        .U32(0)
        .U32(1)
        .U32(31)
        .U32(32)
        .U32(33)
        .U64(0x01D5F4A1B2C3D4E5ull)
        .S16(0x7FFF);
    w.U32(static_cast<uint32_t>(setup.size()))
        .Bytes(setup)
        .U32(5)
        .Bytes("CASE1")
        .U8(4)
        .U64(0x1122334455667788ull);
    w.U64(0x0707070707070707ull).U32(0x07070707);
    RecordingFileBuilder records(HeaderForm::Newer, 6);
    records.Header().ContentVersion = 10;
    Body(records, false);
    const std::vector<uint8_t> all = records.Bytes();
    bytes.insert(bytes.end(), all.begin() + static_cast<long>(records.HeaderSize()), all.end());
    // A single tail replaces the input's two: it has the last input tail's numbers with an empty
    // name and ID.
    vora::format::EncodeFileTail({2, 4000, "", "", 3000}, bytes);
    return std::string(bytes.begin(), bytes.end());
}

TEST(AnonymizeFile, GoldenRewrite) {
    TempDir dir;
    const RecordingFileBuilder input = GoldenInput();
    const std::string in = dir.Write("in.vor", input.Bytes());
    const std::string before = dir.Read("in.vor");
    ASSERT_TRUE(Contains(before, kName) && Contains(before, kId));

    const AnonymizeOutcome outcome = AnonymizeToFile(in, dir.File("out.vof"));
    ASSERT_TRUE(outcome.Succeeded()) << outcome.status << " " << outcome.code;
    const std::string out = dir.Read("out.vof");
    EXPECT_EQ(out, ExpectedOutput());
    EXPECT_FALSE(Contains(out, kName));
    EXPECT_FALSE(Contains(out, kId));
    // The input is unchanged, and no file beyond the input and the output remains.
    EXPECT_EQ(dir.Read("in.vor"), before);
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"in.vor", "out.vof"}));
}

TEST(AnonymizeFile, InputWithoutTailGetsNoneAndOlderHeadersAreConverted) {
    TempDir dir;
    // An older-form input still yields the 99 + setup layout, with the setup text at offset 74 and
    // the content version at offset 20.
    RecordingFileBuilder b(HeaderForm::Older, 1);
    b.Header().ContentVersion = 7;
    b.Header().SetupInfo = "A=\"1\";";
    b.UA(9).PatientText(RecordId::PatientDataName, kName);
    ASSERT_TRUE(AnonymizeFile(dir.Write("in.vor", b.Bytes()), dir.File("out.vof")));
    const std::string out = dir.Read("out.vof");
    const std::string setup = std::string("A=\"1\";") + AnonymizerMarker;
    // 99 + setup + 2 means no case name, the 2-byte UA record, the name record dropped, and no
    // tail added, since the input had none.
    ASSERT_EQ(out.size(), 99 + setup.size() + 2);
    EXPECT_EQ(out.substr(74, setup.size()), setup);
    EXPECT_EQ(static_cast<uint8_t>(out[20]), 7);  // the content version it carried
    EXPECT_EQ(out.substr(out.size() - 2), std::string("\x01\x09", 2));
}

TEST(AnonymizeFile, EveryFailureLeavesNoOutput) {
    struct Case {
        const char* what;
        std::function<void(RecordingFileBuilder&)> edit;
        AnonymizeOutcome::Status status;
        uint32_t code;
        rlim_t sizeLimit = 0;  // a write limit on every file, 0 for none
    };
    using S = AnonymizeOutcome;
    // Each case edits an input of 2000 two-byte UA records. The too-long setup text gains a ';'
    // and the marker, 0x7FFF - 58 + 1 + 58 = 0x8000, one more than 0x7FFF.
    const Case cases[] = {
        {"header version 5", [](auto& b) { b.SetByte(12, 5); }, S::kHeaderError, 2},
        {"header cut", [](auto& b) { b.Truncate(60); }, S::kHeaderError, 1},
        {"content version 13", [](auto& b) { b.SetByte(20, 13); }, S::kHeaderError, 3},
        {"unknown record id", [](auto& b) { b.Raw(std::vector<uint8_t>{0x02}); }, S::kRecordError,
         1},
        {"record cut",
         [](auto& b) {
             b.Raw(std::vector<uint8_t>{0x08, 1, 2});
         },
         S::kRecordError, 2},
        {"neither header form", [](auto& b) { b.SetByte(4, 6); }, S::kHeaderError, 0},
        {"forbidden character in the case name", [](auto& b) { b.Header().CaseName = "a|b"; },
         S::kHeaderError, 4},
        {"setup text too long for the marker",
         [](auto& b) { b.Header().SetupInfo = std::string(0x7FFF - 58, 's'); }, S::kHeaderError, 4},
        {"disk full while copying", [](auto& b) {}, S::kWriteFailed, 0, 150},
        {"disk full at the tail",
         [](auto& b) {
             // The limit 99 + 58 + 2 × 2000 + 2 = 4159 admits the header with the bare marker and
             // all 2000 records, so the write fails only at the tail.
             b.Tail({2, 0, "", "", 0});
         },
         S::kTailFailed, 0, 99 + 58 + 2 * 2000 + 2},
    };
    for (const Case& c : cases) {
        TempDir dir;
        RecordingFileBuilder b;
        // 2000 records make the input large enough to reach each size limit.
        for (int i = 0; i < 2000; ++i) {
            b.UA(static_cast<uint8_t>(i));
        }
        c.edit(b);
        const std::string in = dir.Write("in.vor", b.Bytes());
        AnonymizeOutcome outcome;
        {
            // The limit is held only across the anonymizing call.
            std::unique_ptr<FileSizeLimit> limit;
            if (c.sizeLimit != 0) {
                limit = std::make_unique<FileSizeLimit>(c.sizeLimit);
            }
            outcome = AnonymizeToFile(in, dir.File("out.vof"));
        }
        EXPECT_EQ(outcome.status, c.status) << c.what;
        EXPECT_EQ(outcome.code, c.code) << c.what;
        // Whatever failed, only the input is left.
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"in.vor"}) << c.what;
    }
}

TEST(AnonymizeFile, RefusesPathsThatCannotWork) {
    TempDir dir;
    RecordingFileBuilder b;
    b.UA(1).PatientText(RecordId::PatientDataName, kName);
    const std::string in = dir.Write("in.vor", b.Bytes());
    const AnonymizeOutcome missing = AnonymizeToFile(dir.File("missing.vor"), dir.File("out.vof"));
    EXPECT_EQ(missing.status, AnonymizeOutcome::kCannotOpenInput);
    // The system error of the failed open is kept: ENOENT for a missing file.
    EXPECT_EQ(missing.systemError, ENOENT);
    // An empty output path and one inside a missing folder cannot be created.
    EXPECT_EQ(AnonymizeToFile(in, "").status, AnonymizeOutcome::kCannotCreateOutput);
    EXPECT_EQ(AnonymizeToFile(in, dir.File("no/out.vof")).status,
              AnonymizeOutcome::kCannotCreateOutput);
    // Naming the input as the output is refused; the input keeps the name, as checked at the end.
    EXPECT_EQ(AnonymizeToFile(in, in).status, AnonymizeOutcome::kOutputNamesInput);
    // A FIFO would block the open for ever; a FIFO or a folder at the output would be
    // replaced by the rename.
    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
    for (const std::string& notAFile : {dir.Path().string(), dir.File("fifo")}) {
        EXPECT_EQ(AnonymizeToFile(notAFile, dir.File("out.vof")).status,
                  AnonymizeOutcome::kInputNotAFile);
        EXPECT_EQ(AnonymizeToFile(in, notAFile).status, AnonymizeOutcome::kOutputNotAFile);
    }
    // Nothing was created, and the FIFO was neither replaced nor removed.
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"fifo", "in.vor"}));
    EXPECT_TRUE(Contains(dir.Read("in.vor"), kName));
}

TEST(AppendAnonymizerMarker, SeparatesTheLastEntryAndKeepsTheLimit) {
    const std::string marker = AnonymizerMarker;
    ASSERT_EQ(marker.size(), 58u);
    std::string text;
    ASSERT_TRUE(AppendAnonymizerMarker(text));
    EXPECT_EQ(text, marker);
    text = "A=\"1\";";
    ASSERT_TRUE(AppendAnonymizerMarker(text));
    EXPECT_EQ(text, "A=\"1\";" + marker);
    // A last entry without ';' gets one, so the marker stands as a separate entry.
    text = "A=\"1\"";
    ASSERT_TRUE(AppendAnonymizerMarker(text));
    EXPECT_EQ(text, "A=\"1\";" + marker);
    text = std::string(0x7FFF - 58, 's') + ";";
    // 0x7FFF - 57 characters plus the 58 of the marker would exceed 0x7FFF, and the text is then
    // left as it was.
    EXPECT_FALSE(AppendAnonymizerMarker(text));
    EXPECT_EQ(text.size(), 0x7FFFu - 57);
}

}  // namespace
