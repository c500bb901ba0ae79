// Handing records over in runs must change nothing: over generated recordings with patient
// names, ids, tails and other length-prefixed records everywhere, also cut by the read
// buffer's end at every place and truncated or damaged anywhere, the reader with runs gives
// the same result, error offset, output bytes and sums as the reader record by record.
#include <gtest/gtest.h>

#include <random>

#include "anonymizer/AnonymizeFile.h"
#include "anonymizer/FileTail.h"
#include "anonymizer/PullFileHeader.h"
#include "anonymizer/PullRecordIterator.h"
#include "anonymizer/VorPatientNameIDErase.h"
#include "anonymizer/tests/TempDir.h"
#include "format/FileTail.h"
#include "testing/RecordingFileBuilder.h"

namespace {

namespace fmt = vora::format;
using fmt::RecordId;
using vora::testing::RecordingFileBuilder;

// Hides the runs a handler can take, so that the reader hands it every record alone.
class RecordByRecord : public VorDataInputInterface {
  public:
    explicit RecordByRecord(VorDataInputInterface& next) : next_(next) {}
    void Handle(const VorRecord& record) override { next_.Handle(record); }

  private:
    VorDataInputInterface& next_;
};

struct Read {
    uint32_t result = 0;
    uint64_t errorOffset = 0;
    std::string written;  // what the eraser wrote
    uint32_t totalTime = 0;
    uint32_t recordedTime = 0;
    // The file tail's sums over the input itself, as ComputeFileTail reads it.
    uint32_t inputResult = 0;
    AppendFileTailInterface input;

    bool operator==(const Read& o) const {
        return result == o.result && errorOffset == o.errorOffset && written == o.written &&
               totalTime == o.totalTime && recordedTime == o.recordedTime &&
               inputResult == o.inputResult && input.TotalTime == o.input.TotalTime &&
               input.RecordedTime == o.input.RecordedTime && input.Paused == o.input.Paused &&
               input.PatientName == o.input.PatientName && input.PatientId == o.input.PatientId &&
               input.TextError == o.input.TextError;
    }
};

// Runs the anonymizer's reader and eraser over a file (the header read first), with or
// without runs.
Read ReadFile(const TempDir& dir, const std::string& path, bool runs) {
    Read read;
    {
        InputFile in;
        PullFileHeader header;
        if (!in.Open(path) || !header.Read(in)) {
            throw std::runtime_error("bad header");
        }
        AtomicOutputFile::CreateError error;
        auto out = AtomicOutputFile::Create(dir.File("erased"), path, error);
        AppendFileTailInterface sum;
        VorPatientNameIDErase eraser(*out, &sum);
        RecordByRecord alone(eraser);
        PullRecordIterator records(in, runs ? static_cast<VorDataInputInterface&>(eraser) : alone);
        read.result = records.ReadAll();
        read.errorOffset = records.ErrorOffset;
        read.totalTime = sum.TotalTime;
        read.recordedTime = sum.RecordedTime;
        if (!out->Commit()) {
            throw std::runtime_error("cannot commit");
        }
        read.written = dir.Read("erased");
    }
    InputFile in;
    PullFileHeader header;
    in.Open(path);
    header.Read(in);
    RecordByRecord alone(read.input);
    PullRecordIterator records(in, runs ? static_cast<VorDataInputInterface&>(read.input) : alone);
    read.inputResult = records.ReadAll();
    return read;
}

// Generates records like a monitor's (mostly UA and beats), with every kind of record, and
// places patient texts, tails and the other prefixed records across the places where the
// reader's buffer ends. It tracks those places: the first buffer ends kBufferSize bytes
// into the file, and a record cut there is read again from the start of a new buffer.
class Generator {
  public:
    explicit Generator(uint64_t seed) : random_(seed) {}

    RecordingFileBuilder Recording(size_t size) {
        RecordingFileBuilder b;
        b.Header().CaseName = "runs";
        offset_ = b.HeaderSize();
        bufferEnd_ = InputFile::kBufferSize;
        while (offset_ < size) {
            const size_t left = bufferEnd_ - offset_;
            if (left <= 64 && CutAtBufferEnd(b)) {
                continue;
            }
            // Now and then a long record crosses the buffer's end as it comes.
            Record r = Any();
            if (r.bytes.size() + 64 > left && Pick(4) != 0) {
                r = {{+RecordId::UA, 0}};
            }
            Add(b, r);
        }
        return b;
    }

    // Prefixed records cut by a buffer's end: after the id, inside the prefix, inside the
    // payload.
    size_t cutAfterId = 0, cutInPrefix = 0, cutInPayload = 0;

  private:
    struct Record {
        std::vector<uint8_t> bytes;
        size_t payloadStart = 0;  // 0 for a fixed-size record
    };

    uint64_t Pick(uint64_t n) { return random_() % n; }

    void Add(RecordingFileBuilder& b, const Record& r) {
        const size_t size = r.bytes.size();
        if (offset_ < bufferEnd_ && offset_ + size > bufferEnd_) {
            const size_t split = bufferEnd_ - offset_;
            if (r.payloadStart != 0) {
                ++(split == 1 ? cutAfterId : split < r.payloadStart ? cutInPrefix : cutInPayload);
            }
            bufferEnd_ = offset_ + InputFile::kBufferSize;
        } else if (offset_ + size == bufferEnd_) {
            bufferEnd_ += InputFile::kBufferSize;
        }
        offset_ += size;
        b.Raw(r.bytes);
    }

    // Fills up to the buffer's end with short records so that the next buffer cuts a
    // prefixed record after its id, inside its prefix or inside its payload, in turn.
    bool CutAtBufferEnd(RecordingFileBuilder& b) {
        const size_t place = cuts_++ % 3;
        const Record r = Special(place == 1);
        if (place == 2 && r.bytes.size() <= r.payloadStart) {
            return false;
        }
        const size_t split = place == 0   ? 1
                             : place == 1 ? 2
                                          : r.payloadStart + Pick(r.bytes.size() - r.payloadStart);
        const size_t left = bufferEnd_ - offset_;
        if (left < split || left - split == 1) {
            return false;
        }
        for (size_t fill = left - split; fill != 0;) {
            const bool odd = fill % 2 == 1;
            Add(b, {odd ? std::vector<uint8_t>{+RecordId::MHRDisplay, 140, 0}
                        : std::vector<uint8_t>{+RecordId::UA, uint8_t(Pick(256))}});
            fill -= odd ? 3 : 2;
        }
        Add(b, r);
        return true;
    }

    Record Prefixed(RecordId id, size_t length) {
        Record r{{+id}};
        r.bytes.push_back(uint8_t(length));
        if (fmt::PrefixWidth(fmt::RuleOf(id).kind) == 2) {
            r.bytes.push_back(uint8_t(length >> 8));
        }
        r.payloadStart = r.bytes.size();
        for (size_t i = 0; i < length; ++i) {
            r.bytes.push_back(uint8_t(' ' + Pick(90)));
        }
        return r;
    }

    // A patient text sometimes holds a zero byte, which the tail's sums must refuse.
    Record Special(bool wide = false) {
        switch (Pick(wide ? 3 : 6) + (wide ? 3 : 0)) {
            case 0:
            case 1: {
                Record r = Prefixed(Pick(2) ? RecordId::PatientDataName : RecordId::PatientDataId,
                                    Pick(40));
                if (r.bytes.size() > 2 && Pick(20) == 0) {
                    r.bytes[2 + Pick(r.bytes.size() - 2)] = 0;
                }
                return r;
            }
            case 2:
                return Prefixed(RecordId::PatientDataOther, Pick(30));
            case 3: {
                Record r{{}, 3};
                fmt::EncodeFileTail({2, uint32_t(Pick(1000000)), "Name", "Id", 500}, r.bytes);
                return r;
            }
            case 4:
                return Prefixed(Pick(2) ? RecordId::Eventlog : RecordId::Eventlog2, Pick(300));
            default:
                return Prefixed(RecordId::Custom, Pick(8) == 0 ? 0xFFFF : Pick(2000));
        }
    }

    Record Any() {
        const uint64_t kind = Pick(100);
        if (kind < 3) {
            return Special();
        }
        RecordId id = RecordId::UA;
        if (kind >= 40 && kind < 90) {
            id = kind % 3 == 0   ? RecordId::RR_FECG
                 : kind % 3 == 1 ? RecordId::RR_US1
                                 : RecordId::RR_US2;
        } else if (kind == 90) {
            id = RecordId::Pause;
        } else if (kind > 90) {
            id = fmt::kRecordIds[Pick(fmt::kRecordIds.size())];
            if (fmt::RuleOf(id).kind != fmt::PayloadKind::Fixed) {
                return Special();
            }
        }
        Record r{{+id}};
        for (size_t i = 0; i < fmt::RuleOf(id).size; ++i) {
            r.bytes.push_back(uint8_t(Pick(id == RecordId::Pause ? 2 : 256)));
        }
        return r;
    }

    std::mt19937_64 random_;
    size_t offset_ = 0;
    size_t bufferEnd_ = 0;
    size_t cuts_ = 0;
};

// What AnonymizeToFile must give, built from the reader record by record: the version-6
// header with the marker, the erased records and, for an input ending with a tail, a new
// one with the sums of the copied records.
std::string ExpectedOutput(const std::string& path, const Read& alone) {
    InputFile in;
    PullFileHeader header;
    in.Open(path);
    header.Read(in);
    AppendAnonymizerMarker(header.SetupInfo);
    std::vector<uint8_t> bytes;
    header.Serialize(bytes);
    std::string expected = std::string(bytes.begin(), bytes.end()) + alone.written;
    FileTailInfo oldTail;
    if (ReadFileTail(in, oldTail)) {
        std::vector<uint8_t> tail;
        fmt::EncodeFileTail({2, alone.totalTime, "", "", alone.recordedTime}, tail);
        expected.append(tail.begin(), tail.end());
    }
    return expected;
}

void ExpectSameWithRuns(const TempDir& dir, const std::vector<uint8_t>& file,
                        const std::string& what) {
    const std::string path = dir.Write("in.vor", file);
    const Read alone = ReadFile(dir, path, false);
    const Read runs = ReadFile(dir, path, true);
    EXPECT_TRUE(runs == alone) << what << ": result " << runs.result << "/" << alone.result
                               << ", offset " << runs.errorOffset << "/" << alone.errorOffset
                               << ", written " << runs.written.size() << "/"
                               << alone.written.size();

    const std::string output = dir.File("out.vor");
    const AnonymizeOutcome outcome = AnonymizeToFile(path, output);
    if (alone.result != PullRecordIterator::kOk) {
        EXPECT_EQ(outcome.status, AnonymizeOutcome::kRecordError) << what;
        EXPECT_EQ(outcome.code, alone.result) << what;
        return;
    }
    ASSERT_TRUE(outcome.Succeeded()) << what;
    EXPECT_TRUE(dir.Read("out.vor") == ExpectedOutput(path, alone)) << what;
}

TEST(RecordRuns, GiveWhatTheReaderGivesRecordByRecord) {
    TempDir dir;
    Generator generate(17);
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        RecordingFileBuilder b = generate.Recording(2 * InputFile::kBufferSize + seed * 7919);
        std::mt19937_64 random(seed);
        // The whole file, with an old tail at its end or without.
        ExpectSameWithRuns(dir, b.Bytes(), "whole");
        RecordingFileBuilder tailed = b;
        std::vector<uint8_t> tail;
        fmt::EncodeFileTail({1, 1000, "Name", "Id", 0}, tail);
        tailed.Raw(tail);
        ExpectSameWithRuns(dir, tailed.Bytes(), "with a tail");
        // Cut at the start of a record, one byte into it, and anywhere; and a byte that is
        // no record id where a record starts.
        for (int i = 0; i < 5; ++i) {
            const size_t record = random() % b.RecordCount();
            for (size_t into : {size_t(0), size_t(1), size_t(random() % 70)}) {
                RecordingFileBuilder cut = b;
                cut.Truncate(b.RecordOffset(record) + into);
                ExpectSameWithRuns(dir, cut.Bytes(), "cut at record " + std::to_string(record));
            }
            RecordingFileBuilder damaged = b;
            damaged.SetByte(b.RecordOffset(record), 0x02);
            ExpectSameWithRuns(dir, damaged.Bytes(), "0x02 at record " + std::to_string(record));
        }
    }
    // The generator did cut patient texts and the other prefixed records at every place.
    EXPECT_GE(generate.cutAfterId, 2u);
    EXPECT_GE(generate.cutInPrefix, 2u);
    EXPECT_GE(generate.cutInPayload, 2u);
}

}  // namespace
