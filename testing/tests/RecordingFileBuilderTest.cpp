/*
 * Checks the builder of test recording files. Records are laid out right after a header whose size
 * depends on its texts, and each record's offset is tracked. Damage set on the builder only takes
 * effect when Bytes is called. Payloads that do not fit the record table are refused without
 * adding a record. The second-form event log and the tail must come out byte for byte as expected.
 */
#include <gtest/gtest.h>

#include "format/LittleEndian.h"
#include "testing/RecordingFileBuilder.h"

namespace {

using namespace vora::format;
using vora::testing::RecordingFileBuilder;

TEST(RecordingFileBuilder, LaysRecordsAfterTheHeaderAndTracksTheirOffsets) {
    RecordingFileBuilder b;
    b.UA(10).RR(RecordId::RR_US1, 700, 420).PatientText(RecordId::PatientDataName, "Ann");
    const std::vector<uint8_t> f = b.Bytes();
    // The default header is 99 bytes. UA takes 2 bytes (id and value), so RR starts at 101. RR
    // takes 7 bytes: its id, 700 as four little-endian bytes (BC 02 00 00), then 420 as two (A4
    // 01). That puts the patient text at 108, with length byte 3 before "Ann".
    ASSERT_EQ(b.HeaderSize(), 99u);
    EXPECT_EQ(LoadU32(&f[16]), 99u);  // HeaderLength follows the texts
    EXPECT_EQ(b.RecordOffset(0), 99u);
    EXPECT_EQ(b.RecordOffset(1), 101u);
    EXPECT_EQ(b.RecordOffset(2), 108u);
    const std::vector<uint8_t> expected = {0x01, 10,   0x05, 0xBC, 0x02, 0,   0,
                                           0xA4, 0x01, 0x60, 3,    'A',  'n', 'n'};
    EXPECT_EQ(std::vector<uint8_t>(f.begin() + 99, f.end()), expected);

    // Offsets follow the current header. A 3-character SetupInfo grows the header by 3, so record
    // 0 moves from 99 to 102.
    b.Header().SetupInfo = "abc";
    EXPECT_EQ(b.RecordOffset(0), 102u);
}

TEST(RecordingFileBuilder, DamageIsAppliedWhenTheBytesAreTaken) {
    RecordingFileBuilder b;
    b.UA(1).UA(2).UA(3);
    // The three 2-byte records sit at 99, 101 and 103. Truncating to 103 + 1 = 104 keeps the third
    // record's id byte 0x01 and drops its value.
    b.SetByte(b.RecordOffset(1), 0x02).Truncate(b.RecordOffset(2) + 1);
    const std::vector<uint8_t> f = b.Bytes();
    ASSERT_EQ(f.size(), 104u);
    EXPECT_EQ(f[101], 0x02);
    EXPECT_EQ(f[103], 0x01);
    // Setting a byte far past the end is accepted at first. It only throws when Bytes applies it.
    EXPECT_THROW(RecordingFileBuilder().SetByte(500, 1).Bytes(), std::out_of_range);
}

TEST(RecordingFileBuilder, WritesTheEmptyVersion2TailAsTheAnonymizerDoes) {
    RecordingFileBuilder b;
    // The tail follows the header directly. The given times appear little-endian in it, so
    // 0x01020304 is written as 04 03 02 01.
    b.Tail({.version = 2, .totalTime = 0x01020304, .recordedTime = 0x0A0B0C0D});
    const std::vector<uint8_t> f = b.Bytes();
    const std::vector<uint8_t> expected = {0xFD, 0x20, 0x00, 0x02, 0x00, 0x04, 0x03, 0x02, 0x01,
                                           0x00, 0x00, 0x00, 0x00, 0x0D, 0x0C, 0x0B, 0x0A, 0x23,
                                           0x00, 0x4E, 0x54, 0x00, 0xFC, 0x4E, 0x54, 0x00, 0xFD,
                                           0x4E, 0x54, 0x00, 0xFE, 0x4E, 0x54, 0x00, 0xFF};
    EXPECT_EQ(std::vector<uint8_t>(f.begin() + 99, f.end()), expected);
}

TEST(RecordingFileBuilder, RefusesPayloadsThatDoNotMatchTheTable) {
    RecordingFileBuilder b;
    const uint8_t two[] = {1, 2};
    // UA's payload is a single byte, so a two-byte payload is refused in both the fixed and the
    // length-prefixed form.
    EXPECT_THROW(b.Fixed(RecordId::UA, two), std::invalid_argument);
    EXPECT_THROW(b.Prefixed(RecordId::UA, two), std::invalid_argument);
    // A 256-character text does not fit the one-byte length that precedes patient text.
    EXPECT_THROW(b.PatientText(RecordId::PatientDataName, std::string(256, 'x')),
                 std::invalid_argument);
    EXPECT_EQ(b.RecordCount(), 0u);
}

TEST(RecordingFileBuilder, SecondFormEventLogFollowsTheContentVersion) {
    for (uint32_t cv : {9u, 10u}) {
        RecordingFileBuilder b;
        b.Header().ContentVersion = cv;
        b.EventLog2({.type = 1, .text = "t", .ackId = "me"});
        const std::vector<uint8_t> f = b.Bytes();
        // The length is a u16 at 100, just after the one-byte id at 99. The whole record is
        // therefore 3 + n bytes: n is 19 for content version 9 and 30 for version 10.
        const size_t n = LoadU16(&f[100]);
        EXPECT_EQ(n, cv == 9 ? 19u : 30u);
        EXPECT_EQ(f.size(), 99u + 3 + n);
    }
}

}  // namespace
