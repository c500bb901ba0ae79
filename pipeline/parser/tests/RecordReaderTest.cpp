/*
 * Tests the layers beneath the parser on their own. These are the CircularBuffer ring with its
 * saved read position, PushFileHeader reading the header in resumable steps, and
 * PushRecordIterator cutting records and handing each one to a handler. The helpers copy the
 * parser's loop: write a pushed slice into the ring, run the header reader until it reports
 * hsComplete, then read records. They save the read position after each push so consumed bytes can
 * be reused. Bytes after the saved position count as held, so a write that would push the held
 * total past capacity throws BufferOverflowException.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <random>

#include "pipeline/parser/CircularBuffer.h"
#include "pipeline/parser/ParserLimits.h"
#include "pipeline/parser/PushFileHeader.h"
#include "pipeline/parser/PushRecordIterator.h"
#include "testing/RecordingFileBuilder.h"

namespace {

using namespace vora::parser;
using vora::format::HeaderForm;
using vora::format::RecordId;
using vora::testing::RecordingFileBuilder;
using SmallRing = CircularBuffer<8192>;

// The bytes count up from start, wrapping past 255, so a misplaced byte shows up in a comparison.
std::vector<uint8_t> Sequence(size_t n, uint8_t start = 0) {
    std::vector<uint8_t> v(n);
    std::iota(v.begin(), v.end(), start);
    return v;
}

TEST(CircularBuffer, OverflowCountsEverythingFromTheSavedPosition) {
    for (size_t skew : {0u, 5000u}) {  // 5000: the held bytes wrap around the storage end
        SCOPED_TRACE(skew);
        SmallRing ring;
        std::vector<uint8_t> sink(skew);
        ring.Write(Sequence(skew).data(), skew);
        ring.Read(sink.data(), skew);
        ring.SaveReadPosition();

        ring.Write(Sequence(4096).data(), 4096);
        // That makes 8192 bytes after the saved position, the ring's whole capacity, so no free
        // space remains.
        ring.Write(Sequence(4096).data(), 4096);  // 4096 held: exactly fits
        EXPECT_EQ(ring.FreeSpace(), 0u);

        SmallRing ring2;
        ring2.Write(Sequence(skew).data(), skew);
        ring2.Read(sink.data(), skew);
        ring2.SaveReadPosition();
        // 4097 held bytes plus 4096 more would be 8193, one over capacity, so the next write
        // throws and writes nothing.
        ring2.Write(Sequence(4097).data(), 4097);
        const auto before = ring2.WriteCount();
        EXPECT_THROW(ring2.Write(Sequence(4096).data(), 4096), SmallRing::BufferOverflowException);
        EXPECT_EQ(ring2.WriteCount(), before);  // nothing written

        // Reading alone frees nothing: the saved position holds the bytes.
        std::vector<uint8_t> out(4097);
        ASSERT_TRUE(ring2.Read(out.data(), 4097));
        EXPECT_EQ(out, Sequence(4097));
        EXPECT_THROW(ring2.Write(Sequence(4096).data(), 4096), SmallRing::BufferOverflowException);
        // Saving the position after the read releases all 4097 bytes, so the same write now fits.
        ring2.SaveReadPosition();
        EXPECT_NO_THROW(ring2.Write(Sequence(4096).data(), 4096));
    }
}

TEST(CircularBuffer, ReadsAcrossTheWrapAndRewinds) {
    SmallRing ring;
    std::vector<uint8_t> skip(8000);
    // Writing and reading 8000 bytes leaves the write position 192 bytes before the end of the
    // 8192-byte storage.
    ring.Write(skip.data(), skip.size());
    ring.Read(skip.data(), skip.size());
    ring.SaveReadPosition();
    ring.Write(Sequence(300, 7).data(), 300);  // wraps at 192
    uint8_t scratch[300];
    // View gets a 300-byte scratch buffer and returns the next 300 bytes as one contiguous run,
    // even though they span the wrap.
    const uint8_t* v = ring.View(300, scratch);
    EXPECT_EQ(std::vector<uint8_t>(v, v + 300), Sequence(300, 7));
    std::vector<uint8_t> got;
    ASSERT_TRUE(ring.ReadBytes(250, got));
    EXPECT_FALSE(ring.ReadBytes(51, got));  // fewer present: nothing read
    // ReadCount counts from the ring's creation: 8000 skipped plus 250 read.
    EXPECT_EQ(ring.ReadCount(), 8250);
    // Restoring returns to the position saved at 8000, undoing the 250 bytes just read.
    ring.RestoreReadPosition();
    EXPECT_EQ(ring.ReadCount(), 8000);
    // PeekByte(192) looks 192 bytes past the read position, at the first byte after the wrap,
    // which holds 7 + 192.
    EXPECT_EQ(ring.PeekByte(192), uint8_t(7 + 192));

    SmallRing empty;
    std::vector<uint8_t> none;
    // A zero-length read succeeds even on an empty ring and leaves the output empty.
    EXPECT_TRUE(empty.ReadBytes(0, none));
    EXPECT_TRUE(none.empty());
}

// Pushes `bytes` in the given slice sizes, running the header reader after each push the
// way the parser does; returns the states seen after each push.
template <class Ring>
std::vector<HeaderState> PushHeader(Ring& ring, PushFileHeader& h,
                                    const std::vector<uint8_t>& bytes, size_t slice) {
    std::vector<HeaderState> states;
    for (size_t at = 0; at < bytes.size(); at += slice) {
        const size_t n = std::min(slice, bytes.size() - at);
        ring.Write(bytes.data() + at, n);
        h.ReadFrom(ring, kSliceSize);
        // When a step is unfinished, the reader has rewound to that step's start, so saving there
        // keeps its bytes for the next push.
        if (h.State() != hsComplete)
            ring.SaveReadPosition();
        states.push_back(h.State());
    }
    return states;
}

TEST(PushFileHeader, ResumesEachStepWhereThePushStopped) {
    RecordingFileBuilder b(HeaderForm::Newer, 6);
    b.Header().SetupInfo = "A=\"1\";B=\"2\";";
    b.Header().CaseName = "case-7";
    b.Header().EthernetId = 0x112233445566ull;
    const std::vector<uint8_t> bytes = b.Bytes();

    // Whole header but for the last byte of the setup info.
    SmallRing ring;
    PushFileHeader h;
    // 85 bytes cover everything up to the setup info's length word at 70, the word itself, and 11
    // of the 12 text bytes.
    ring.Write(bytes.data(), 74 + 11);
    h.ReadFrom(ring, kSliceSize);
    EXPECT_EQ(h.State(), hsSetupInfo);
    // A setup info missing its last byte is neither flagged nor stored, while earlier fields such
    // as FileSource are already set.
    EXPECT_FALSE(h.HasSetupInfo());
    EXPECT_TRUE(h.Values().SetupInfo.empty());
    EXPECT_EQ(h.Values().FileSource, b.Header().FileSource);
    EXPECT_EQ(ring.ReadCount(), 70);  // back at the setup info's length word
    ring.Write(bytes.data() + 85, bytes.size() - 85);
    h.ReadFrom(ring, kSliceSize);
    ASSERT_EQ(h.State(), hsComplete);
    EXPECT_EQ(h.Values().SetupInfo, "A=\"1\";B=\"2\";");
    EXPECT_EQ(h.Values().CaseName, "case-7");
    EXPECT_EQ(h.Values().EthernetId, 0x112233445566ull);
    // Once the header is complete, every pushed byte has been consumed.
    EXPECT_EQ(ring.ReadCount(), static_cast<int64_t>(bytes.size()));

    // Byte by byte: the same values, each step completed once in order.
    for (HeaderForm form : {HeaderForm::Older, HeaderForm::Newer}) {
        for (uint32_t v = 1; v <= 6; ++v) {
            RecordingFileBuilder bv(form, v);
            bv.Header().SetupInfo = "S";
            bv.Header().CaseName = "C";
            bv.Header().EthernetId = 99;
            SmallRing r;
            PushFileHeader hv;
            const auto states = PushHeader(r, hv, bv.Bytes(), 1);
            // The states never decrease across single-byte pushes, so no step is returned to once
            // it has passed.
            EXPECT_TRUE(std::is_sorted(states.begin(), states.end()));
            ASSERT_EQ(states.back(), hsComplete) << v;
            EXPECT_EQ(hv.Values().CaseName, "C");
            // EthernetId stays 0 below version 2. The builder's default content version is 3 for
            // version 2 and 10 for the others.
            EXPECT_EQ(hv.Values().EthernetId, v >= 2 ? 99u : 0u);
            EXPECT_EQ(hv.Values().ContentVersion, v == 2 ? 3u : 10u);
        }
    }
}

TEST(PushFileHeader, RefusesBadVersionsAndTextsThatCanNeverFit) {
    struct Case {
        HeaderForm form;
        uint32_t version, content;
        HeaderError::Kind kind;
        uint32_t value;
    };
    const Case cases[] = {
        {HeaderForm::Newer, 0, 10, HeaderError::InvalidHeaderVersion, 0},
        {HeaderForm::Older, 7, 10, HeaderError::InvalidHeaderVersion, 7},
        {HeaderForm::Newer, 6, 2, HeaderError::InvalidContentVersion, 2},
        {HeaderForm::Older, 4, 13, HeaderError::InvalidContentVersion, 13},
    };
    for (const Case& c : cases) {
        RecordingFileBuilder b(c.form, c.version);
        b.Header().ContentVersion = c.content;
        std::vector<uint8_t> bytes = b.Bytes();
        if (c.version > 6) {  // no layout for it: write the words by hand
            bytes = {24, 0, 0, 0, uint8_t(c.version), 0, 0, 0, 10, 0, 0, 0};
        }
        SmallRing ring;
        PushFileHeader h;
        ring.Write(bytes.data(), bytes.size());
        try {
            h.ReadFrom(ring, kSliceSize);
            // Reaching this line means no HeaderError was thrown.
            ADD_FAILURE() << "accepted version " << c.version;
        } catch (const HeaderError& e) {
            EXPECT_EQ(e.kind, c.kind);
            EXPECT_EQ(e.value, c.value);
        }
    }

    // The length word alone decides: the text's bytes need not be there.
    RecordingFileBuilder b;
    std::vector<uint8_t> bytes = b.Bytes();
    bytes.resize(74);
    // One byte more than the longest text the ring and slice size allow is refused from the length
    // word at 70 alone, even though only the 74 bytes up to the text are present.
    const uint32_t tooLong = PushFileHeader::MaxTextLength(8192, kSliceSize) + 1;
    for (int i = 0; i < 4; ++i)
        bytes[70 + i] = uint8_t(tooLong >> (8 * i));
    SmallRing ring;
    PushFileHeader h;
    ring.Write(bytes.data(), bytes.size());
    EXPECT_THROW(h.ReadFrom(ring, kSliceSize), HeaderError);
    // The refusal leaves the reader at the setup info step.
    EXPECT_EQ(h.State(), hsSetupInfo);
}

// One delivered record: its id byte, a copy of its payload and its file offset. The defaulted ==
// lets whole record lists be compared.
struct Collected {
    uint8_t id;
    std::vector<uint8_t> payload;
    int64_t offset;
    bool operator==(const Collected&) const = default;
};

struct CollectingHandler {
    std::vector<Collected> records;
    // Copies the payload bytes, so the collected list does not depend on the passed pointer
    // afterwards.
    void OnRecord(uint8_t id, const uint8_t* p, size_t n, int64_t offset) {
        records.push_back({id, std::vector<uint8_t>(p, p + n), offset});
    }
};

// Header and records pushed in the given slices, reading after each push the way the
// parser does.
std::vector<Collected> ReadPushed(const std::vector<uint8_t>& bytes, std::vector<size_t> slices,
                                  int* lastError = nullptr) {
    ParserRing ring;
    PushFileHeader h;
    CollectingHandler handler;
    PushRecordIterator<ParserRing, CollectingHandler> it(ring, handler);
    size_t at = 0, i = 0;
    while (at < bytes.size()) {
        // Slice sizes repeat cyclically, and each slice is trimmed to the bytes that remain.
        const size_t n = std::min(slices[i++ % slices.size()], bytes.size() - at);
        ring.Write(bytes.data() + at, n);
        at += n;
        if (h.State() != hsComplete)
            h.ReadFrom(ring, kSliceSize);
        // A nonzero ReadAll result stops all further pushes.
        if (h.State() == hsComplete && it.ReadAll() != 0)
            break;
        // Saving after each push frees the bytes of records already delivered. A partial record's
        // bytes stay after the position, as the cut test below relies on.
        ring.SaveReadPosition();
    }
    // LastError is read once, after the final push.
    if (lastError)
        *lastError = it.LastError();
    return handler.records;
}

RecordingFileBuilder MixedFile() {
    RecordingFileBuilder b;
    b.Header().SetupInfo = "X=\"y\";";
    vora::format::VorDataTQRS t;
    t.tqrs = 0xF6;
    t.complex[299] = -5;
    // Nine records in all: UA, RR, TQRS, an empty patient name, a patient id, an event log, a
    // 5000-byte custom record, a pause and a case end. Indexes 2, 3 and 6 are checked below.
    b.UA(3).RR(RecordId::RR_FECG, 700, 410).TQRS(t).PatientText(RecordId::PatientDataName, "");
    b.PatientText(RecordId::PatientDataId, "12345").EventLog1(1, 2, 0, 5, std::vector<uint8_t>{7});
    b.Custom(Sequence(5000)).Pause(1, 900).CaseEnd();
    return b;
}

TEST(PushRecordIterator, ReadsEveryRecordWholeWhateverThePushBoundaries) {
    const RecordingFileBuilder b = MixedFile();
    const std::vector<uint8_t> bytes = b.Bytes();
    const std::vector<Collected> whole = ReadPushed(bytes, {bytes.size()});
    ASSERT_EQ(whole.size(), b.RecordCount());
    for (size_t i = 0; i < whole.size(); ++i)
        EXPECT_EQ(whole[i].offset, b.RecordOffset(i));
    // The TQRS record's payload is 606 bytes.
    EXPECT_EQ(whole[2].payload.size(), 606u);
    EXPECT_EQ(whole[3].payload.size(), 0u);
    EXPECT_EQ(whole[6].payload, Sequence(5000));

    EXPECT_EQ(ReadPushed(bytes, {1}), whole);
    EXPECT_EQ(ReadPushed(bytes, {4096}), whole);
    // The fixed seed keeps the random slice sizes, 1 to 700 bytes, the same on every run.
    std::mt19937 rng(20261214);
    std::vector<size_t> slices(64);
    for (size_t& s : slices)
        s = 1 + rng() % 700;
    EXPECT_EQ(ReadPushed(bytes, slices), whole) << "seed 20261214";
    // Every split into two pushes.
    for (size_t cut = 1; cut < bytes.size(); cut += 37) {
        // The second slice is trimmed to the remaining bytes, so each cut, stepping by 37 from 1,
        // gives exactly two pushes.
        EXPECT_EQ(ReadPushed(bytes, {cut, bytes.size()}), whole) << cut;
    }
}

TEST(PushRecordIterator, LargestRecordFitsWhateverThePushBoundaries) {
    RecordingFileBuilder b;
    // A custom record with 0xFFFF payload bytes sits between small records.
    b.UA(1).Custom(std::vector<uint8_t>(0xFFFF, 0xAB)).Tail({}).UA(2);
    const std::vector<uint8_t> bytes = b.Bytes();
    // First pushes of 1, 100 and 4095 bytes shift where the following 4096-byte slices fall
    // relative to the large record.
    for (size_t first : {1u, 100u, 4095u}) {
        const auto records = ReadPushed(bytes, {first, 4096});
        ASSERT_EQ(records.size(), 4u) << first;
        EXPECT_EQ(records[1].payload.size(), 0xFFFFu);
    }
}

TEST(PushRecordIterator, StopsAtAForeignIdAndStaysThere) {
    RecordingFileBuilder b;
    b.Header().SetupInfo = std::string(25, 's');
    b.UA(1).UA(2).UA(3).Raw(std::vector<uint8_t>{0x02, 0x01, 0x05}).UA(4);
    // A 99-byte header plus 25 setup bytes gives 124, and three 2-byte UA records bring the
    // foreign id to 130.
    ASSERT_EQ(b.RecordOffset(3), 130u);
    ParserRing ring;
    PushFileHeader h;
    CollectingHandler handler;
    PushRecordIterator<ParserRing, CollectingHandler> it(ring, handler);
    const std::vector<uint8_t> bytes = b.Bytes();
    ring.Write(bytes.data(), bytes.size());
    h.ReadFrom(ring, kSliceSize);
    // ReadAll returns 1 on the foreign id and leaves the read position on it.
    EXPECT_EQ(it.ReadAll(), 1);
    EXPECT_EQ(ring.ReadCount(), 130);
    EXPECT_EQ(handler.records.size(), 3u);
    // Next keeps failing without consuming the foreign byte.
    EXPECT_FALSE(it.Next());
    EXPECT_EQ(ring.ReadCount(), 130);
}

TEST(PushRecordIterator, CutInsideALengthPrefixedRecordWaitsForTheRest) {
    RecordingFileBuilder b;
    // The second record is a length-prefixed event log record.
    b.UA(1).EventLog1(1, 2, 0, 1, vora::testing::event_data::EndTime(5));
    const std::vector<uint8_t> bytes = b.Bytes();
    int lastError = -1;
    // Each cut from the second record's start up to one byte before the end leaves that record
    // incomplete. Only the UA record is delivered, and no error is recorded.
    for (size_t cut = b.RecordOffset(1); cut < bytes.size(); ++cut) {
        const auto records =
            ReadPushed(std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut), {cut}, &lastError);
        EXPECT_EQ(records.size(), 1u) << cut;
        EXPECT_EQ(lastError, 0);
    }
}

}  // namespace
