/*
 * Tests the file tail. ReadFileTail reads a finished tail from the end of a file, ComputeFileTail
 * derives the same values by reading the header and every record, and AppendFileTail writes a tail
 * at the end of a file. RecordingFileBuilder makes the byte streams. Single-byte edits to a
 * well-formed file check that each kind of damage is rejected or gets its own result code.
 */
#include <gtest/gtest.h>

#include <functional>

#include "anonymizer/FileTail.h"
#include "anonymizer/MessageCatalogue.h"
#include "anonymizer/tests/TempDir.h"
#include "format/FileTail.h"
#include "testing/RecordingFileBuilder.h"

namespace {

using vora::format::HeaderForm;
using vora::format::RecordId;
using vora::testing::RecordingFileBuilder;

TEST(ReadFileTail, FindsAWellFormedTailFromTheEnd) {
    TempDir dir;
    RecordingFileBuilder v2;
    v2.UA(1).Tail({2, 500, "Name", "Id", 250});
    FileTailInfo info;
    // These fields are set first to show what a read keeps: CaseName is cleared, while CodePage
    // stays 1250.
    info.CodePage = 1250;
    info.CaseName = "old";
    ASSERT_TRUE(ReadFileTail(dir.Write("v2.vor", v2.Bytes()), info));
    EXPECT_EQ(info.TotalTime, 500u);
    EXPECT_EQ(info.RecordedTime, 250u);
    EXPECT_EQ(info.PatientName, "Name");
    EXPECT_EQ(info.PatientId, "Id");
    EXPECT_EQ(info.CaseName, "");
    EXPECT_EQ(info.CodePage, 1250u);

    RecordingFileBuilder v1;
    // A version-1 tail reports its total time as the recorded time too: 1500, although the
    // recorded value passed is 0.
    v1.Tail({1, 1500, "", "", 0});
    ASSERT_TRUE(ReadFileTail(dir.Write("v1.vor", v1.Bytes()), info));
    EXPECT_EQ(info.RecordedTime, 1500u);
}

TEST(ReadFileTail, NoTailCases) {
    TempDir dir;
    FileTailInfo info;
    RecordingFileBuilder plain;
    plain.UA(1).UA(2);
    EXPECT_FALSE(ReadFileTail(dir.Write("plain.vor", plain.Bytes()), info));
    // A four-byte file, too short to hold a tail.
    EXPECT_FALSE(ReadFileTail(dir.Write("short.vor", std::string("\x4E\x54\x00\xFF", 4)), info));
    EXPECT_FALSE(ReadFileTail(dir.File("missing.vor"), info));

    RecordingFileBuilder tailed;
    tailed.UA(1).Tail({2, 500, "N", "I", 500});
    const size_t tailAt = tailed.RecordOffset(1);
    const size_t end = tailed.Bytes().size();
    struct Damage {
        const char* what;
        size_t offset;
        uint8_t value;
    };
    // Each entry changes one byte, in a fresh copy of the good file, at the place its label names.
    const Damage damages[] = {
        {"id not 0xFD", tailAt, 0xFC},
        {"version 3", tailAt + 3, 3},
        {"signature", end - 1, 0},
        {"tail size beyond the file", end - 17, 0xFF},
        {"name with a zero byte", tailAt + 11, 0},
    };
    for (const Damage& d : damages) {
        RecordingFileBuilder b = tailed;
        b.SetByte(d.offset, d.value);
        EXPECT_FALSE(ReadFileTail(dir.Write("damaged.vor", b.Bytes()), info)) << d.what;
    }
}

TEST(ComputeFileTail, SumsUaRecordsOutsidePauses) {
    TempDir dir;
    RecordingFileBuilder b;
    b.Header().CaseName = "case";
    b.Header().CodePage = 1;
    // The expected values fit 500 per UA record. The 7200 records give 3,600,000 in all. Leaving
    // out the 1800 records between Pause(1, 0) at 3600 and Pause(0, 0) at 5400 gives 5400 × 500 =
    // 2,700,000.
    for (int i = 0; i < 7200; ++i) {
        if (i == 3600) {
            b.Pause(1, 0);
        }
        if (i == 5400) {
            b.Pause(0, 0);
        }
        b.UA(static_cast<uint8_t>(i));
    }
    // Of two name records, the later one wins.
    b.PatientText(RecordId::PatientDataName, "First")
        .PatientText(RecordId::PatientDataName, "Second");
    FileTailInfo info;
    ASSERT_EQ(ComputeFileTail(dir.Write("r.vor", b.Bytes()), info), kTailOk);
    EXPECT_EQ(info.TotalTime, 3600000u);
    EXPECT_EQ(info.RecordedTime, 2700000u);
    EXPECT_EQ(info.PatientName, "Second");
    EXPECT_EQ(info.CaseName, "case");
    EXPECT_EQ(info.CodePage, 1u);
}

TEST(ComputeFileTail, FailuresHaveTheirCodes) {
    TempDir dir;
    FileTailInfo info;
    EXPECT_EQ(ComputeFileTail(dir.File("missing.vor"), info), kTailCannotOpen);
    struct Case {
        const char* what;
        std::function<void(RecordingFileBuilder&)> edit;
        int result;
    };
    // Every case starts from one UA record and then applies its edit, so the result code comes
    // from that edit alone.
    const Case cases[] = {
        {"header cut", [](auto& b) { b.Truncate(50); }, kTailHeaderEof},
        {"header version 5", [](auto& b) { b.SetByte(12, 5); }, kTailHeaderVersion},
        {"wrong magic", [](auto& b) { b.SetByte(8, 0); }, kTailCorrupt},
        {"content version 13", [](auto& b) { b.SetByte(20, 13); }, kTailOther},
        {"zero byte in a name",
         [](auto& b) { b.PatientText(RecordId::PatientDataId, std::string("a\0b", 3)); },
         kTailCorrupt},
        {"unknown record id", [](auto& b) { b.Raw(std::vector<uint8_t>{0x02}); }, kTailRecordId},
        {"record cut",
         [](auto& b) {
             b.Raw(std::vector<uint8_t>{0x03, 1});
         },
         kTailRecordEof},
    };
    for (const Case& c : cases) {
        RecordingFileBuilder b;
        b.UA(1);
        c.edit(b);
        EXPECT_EQ(ComputeFileTail(dir.Write("f.vor", b.Bytes()), info), c.result) << c.what;
    }
}

TEST(AppendFileTail, WritesThirtyFiveBytesForEmptyTexts) {
    TempDir dir;
    const std::string path = dir.Write("out.vof", std::string("x"));
    FileTailInfo info;
    info.TotalTime = 0x01020304;
    info.RecordedTime = 0x0A0B0C0D;
    ASSERT_TRUE(AppendFileTail(path, info));
    const std::string bytes = dir.Read("out.vof");
    std::string expected = "x";
    expected += std::string(
        "\xFD\x20\x00\x02\x00\x04\x03\x02\x01\x00\x00\x00\x00\x0D\x0C\x0B\x0A\x23\x00", 19);
    expected += std::string(vora::format::kFileTailSignature.begin(),
                            vora::format::kFileTailSignature.end());
    EXPECT_EQ(bytes, expected);
}

TEST(AppendFileTail, FailureIsReportedSilentlyToTheCatalogue) {
    TempDir dir;
    const std::string path = dir.File("no/such/out.vof");
    EXPECT_FALSE(AppendFileTail(path, FileTailInfo{}));
    // Nothing is printed, but the catalogue entry keeps the text with the path. AppendNewFileTail
    // fails on the same path too.
    EXPECT_EQ(catalogue::S384.Text(), "AppendFileTail failed. fopen(append) failed for " + path);
    EXPECT_FALSE(AppendNewFileTail(path));
}

}  // namespace
