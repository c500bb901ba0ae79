/*
 * Feeds the records after a header through PullRecordIterator into VorPatientNameIDErase, which
 * writes through AtomicOutputFile. Patient name and ID records and the file tail are dropped, and
 * every other record is copied byte for byte. Truncation gives code 2 and a byte that is no record
 * id gives code 1, each with ErrorOffset at the stopping record. Even then, the records before
 * that point are written whole. A failing read gives code 3.
 */
#include <gtest/gtest.h>

#include <functional>

#include "anonymizer/PullFileHeader.h"
#include "anonymizer/PullRecordIterator.h"
#include "anonymizer/VorPatientNameIDErase.h"
#include "anonymizer/tests/TempDir.h"
#include "testing/RecordingFileBuilder.h"

namespace {

using vora::format::RecordId;
using vora::testing::RecordingFileBuilder;

struct Erased {
    uint32_t result = 0;
    uint64_t errorOffset = 0;
    std::vector<uint8_t> records;  // what the eraser wrote
};

// Runs the eraser over the records of a built file (the header read first, as the
// anonymizer does) and returns the reader's result with the bytes written.
Erased Erase(const RecordingFileBuilder& b) {
    TempDir dir;
    InputFile in;
    if (!in.Open(dir.Write("in.vor", b.Bytes()))) {
        throw std::runtime_error("cannot open");
    }
    PullFileHeader header;
    if (!header.Read(in)) {
        throw std::runtime_error("bad header");
    }
    AtomicOutputFile::CreateError error;
    auto out = AtomicOutputFile::Create(dir.File("out.vof"), dir.File("in.vor"), error);
    VorPatientNameIDErase eraser(*out);
    PullRecordIterator iterator(in, eraser);
    Erased erased;
    erased.result = iterator.ReadAll();
    erased.errorOffset = iterator.ErrorOffset;
    EXPECT_EQ(iterator.LastError, erased.result);
    // Commit runs even after a reader error, so the records written before the stop can be
    // compared.
    if (!out->Commit()) {
        throw std::runtime_error("cannot commit");
    }
    const std::string bytes = dir.Read("out.vof");
    erased.records.assign(bytes.begin(), bytes.end());
    return erased;
}

std::vector<uint8_t> RecordsOf(const RecordingFileBuilder& b) {
    std::vector<uint8_t> bytes = b.Bytes();
    // Drops the header, leaving only record bytes to compare with the eraser's output.
    return std::vector<uint8_t>(bytes.begin() + static_cast<long>(b.HeaderSize()), bytes.end());
}

TEST(VorPatientNameIDErase, CopiesEveryRecordButNameIdAndTail) {
    RecordingFileBuilder in;
    RecordingFileBuilder expected;
    const std::vector<uint8_t> event(300, 0xAB);
    const std::vector<uint8_t> custom = {0x60, 0x61, 0xFD};
    for (RecordingFileBuilder* b : {&in, &expected}) {
        b->UA(10)
            .RR(RecordId::RR_US1, 700, 420)
            .Byte(RecordId::VsmPoxGain, 7)
            .Byte(RecordId::VsmSpO2, 98);
    }
    // Only the input gets the name record, the ID record and the tail. The expected file lacks
    // them but keeps the empty PatientDataOther record.
    in.PatientText(RecordId::PatientDataName, "").PatientText(RecordId::PatientDataId, "ID-1");
    in.Tail({2, 500, "Name", "ID-1", 500});
    for (RecordingFileBuilder* b : {&in, &expected}) {
        b->PatientText(RecordId::PatientDataOther, "")
            .Prefixed(RecordId::Eventlog2, event)
            .Custom(custom);
        b->Pause(1, 1000).CaseEnd();
    }
    const Erased erased = Erase(in);
    EXPECT_EQ(erased.result, 0u);
    EXPECT_EQ(erased.records, RecordsOf(expected));
    // Spot checks of the byte forms.
    const std::vector<uint8_t>& r = erased.records;
    EXPECT_EQ(std::vector<uint8_t>(r.begin() + 9, r.begin() + 13),
              (std::vector<uint8_t>{0x97, 7, 0x92, 98}));
    // The empty PatientDataOther record appears as id 0x62 and length 0. Eventlog2 follows with id
    // 0x81 and a two-byte little-endian length: 0x2C + 0x01 * 256 = 300.
    EXPECT_EQ(std::vector<uint8_t>(r.begin() + 13, r.begin() + 18),
              (std::vector<uint8_t>{0x62, 0, 0x81, 0x2C, 0x01}));
}

TEST(PullRecordIterator, EndsCleanlyOrWithTheRightCode) {
    struct Case {
        const char* what;
        std::function<void(RecordingFileBuilder&)> damage;
        uint32_t result;
        size_t recordsWritten;  // of the three records UA, TQRS, Eventlog2
    };
    vora::format::VorDataTQRS tqrs{};
    // recordsWritten counts whole records before the stop. For example, a cut one byte into the
    // T/QRS payload gives code 2, only the UA record in the output, and ErrorOffset at record 1.
    const Case cases[] = {
        {"clean end", {}, 0, 3},
        {"cut one byte into the T/QRS payload", [](auto& b) { b.Truncate(b.RecordOffset(1) + 2); },
         2, 1},
        {"cut after the T/QRS id", [](auto& b) { b.Truncate(b.RecordOffset(1) + 1); }, 2, 1},
        {"cut inside a length prefix", [](auto& b) { b.Truncate(b.RecordOffset(2) + 2); }, 2, 2},
        {"cut inside a prefixed payload", [](auto& b) { b.Truncate(b.RecordOffset(2) + 5); }, 2, 2},
        {"0x02 where an id belongs", [](auto& b) { b.SetByte(b.RecordOffset(1), 0x02); }, 1, 1},
    };
    for (const Case& c : cases) {
        RecordingFileBuilder b;
        b.UA(1).TQRS(tqrs).Prefixed(RecordId::Eventlog2, std::vector<uint8_t>(10, 1));
        if (c.damage) {
            c.damage(b);
        }
        RecordingFileBuilder whole;
        whole.UA(1).TQRS(tqrs).Prefixed(RecordId::Eventlog2, std::vector<uint8_t>(10, 1));
        const std::vector<uint8_t> all = RecordsOf(whole);
        // keep is the byte count of the first recordsWritten records of the undamaged file,
        // counted from the end of its header.
        const size_t keep = c.recordsWritten == 3
                                ? all.size()
                                : whole.RecordOffset(c.recordsWritten) - whole.HeaderSize();
        const Erased erased = Erase(b);
        EXPECT_EQ(erased.result, c.result) << c.what;
        if (c.result != 0) {  // the file offset of the record that stopped the reading
            EXPECT_EQ(erased.errorOffset, whole.RecordOffset(c.recordsWritten)) << c.what;
        }
        EXPECT_EQ(erased.records,
                  std::vector<uint8_t>(all.begin(), all.begin() + static_cast<long>(keep)))
            << c.what;
    }
}

TEST(PullRecordIterator, LargestRecordsAcrossReadBufferBoundariesArriveWhole) {
    RecordingFileBuilder b;
    std::vector<size_t> bigRecords;
    // Five 0xFFFF-byte records are separated by runs of 3001, 6002 and so on two-byte UA records,
    // so each big record falls at a different place relative to the read buffer.
    for (int round = 0; round < 5; ++round) {
        std::vector<uint8_t> big(0xFFFF, static_cast<uint8_t>(round));
        big[0] = 0x60;  // the eraser looks at record ids, never at payload bytes
        bigRecords.push_back(b.RecordCount());
        b.Custom(big);
        for (int i = 0; i < 3001 * (round + 1); ++i) {
            b.UA(static_cast<uint8_t>(i));
        }
    }
    const Erased erased = Erase(b);
    EXPECT_EQ(erased.result, 0u);
    EXPECT_EQ(erased.records, RecordsOf(b));

    RecordingFileBuilder cut = b;
    // The cut is 0x8000 bytes into the fourth big record. The result must be 2, and the output
    // must end just before that record: a partial record is never written.
    cut.Truncate(b.RecordOffset(bigRecords[3]) + 0x8000);
    const Erased partial = Erase(cut);
    EXPECT_EQ(partial.result, 2u);
    EXPECT_EQ(partial.records.size(), b.RecordOffset(bigRecords[3]) - b.HeaderSize());
}

TEST(PullRecordIterator, AReadErrorEndsTheLoopWithCodeThree) {
    // Reading offset 0 of the process's own memory file fails with EIO.
    InputFile in;
    ASSERT_TRUE(in.Open("/proc/self/mem"));
    // The dummy handler receives nothing, because the first read already fails. Code 3 keeps read
    // failures apart from codes 1 and 2.
    VorDataInputDummy ignore;
    PullRecordIterator iterator(in, ignore);
    EXPECT_EQ(iterator.ReadAll(), 3u);
}

}  // namespace
