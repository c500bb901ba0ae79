/*
 * Reads, computes and writes the file tail. ReadFileTail accepts a tail only after checking, from
 * the end, the signature, then the size field, then the record's id and version. ComputeFileTail
 * instead reads the header and pulls every record through AppendFileTailInterface, whose Handle
 * (per record) and SumRun (per run of whole records) feed the same sums. AppendFileTail encodes a
 * version-2 tail and writes it after the existing bytes.
 */
#include "anonymizer/FileTail.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

#include "anonymizer/InputFile.h"
#include "anonymizer/MessageCatalogue.h"
#include "anonymizer/PullFileHeader.h"
#include "anonymizer/PullRecordIterator.h"
#include "format/FileTail.h"
#include "format/LittleEndian.h"
#include "platform/posix/AtomicOutputFile.h"
#include "platform/text/PrintableText.h"

namespace fmt = vora::format;

namespace {

constexpr uint32_t kUaInterval = 500;

// A very long file must not wrap the u32 sum round to a small time.
uint32_t AddSaturated(uint32_t sum, uint32_t step) {
    // Comparing against max minus step avoids a wrapping add: with sum 4294967040 and step 500,
    // sum exceeds 4294966795, so the result stays at 4294967295.
    return sum > std::numeric_limits<uint32_t>::max() - step ? std::numeric_limits<uint32_t>::max()
                                                             : sum + step;
}

// count UA records of 500 ms each: the same as count steps of AddSaturated.
uint32_t AddUaTime(uint32_t sum, uint64_t count) {
    // The sum is done in 64 bits and clamped once, so adding a run's count gives the same result
    // as adding per record: sum 1000 and 3 records give 2500.
    const uint64_t total = sum + count * kUaInterval;
    return total > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                        : static_cast<uint32_t>(total);
}

}  // namespace

void AppendFileTailInterface::Handle(const VorRecord& record) {
    switch (record.id) {
        case fmt::RecordId::UA:
            TotalTime = AddSaturated(TotalTime, kUaInterval);
            // The pause state is the one left by the last Pause record handled before this UA
            // record, so record order decides the recorded time.
            if (!Paused) {
                RecordedTime = AddSaturated(RecordedTime, kUaInterval);
            }
            break;
        case fmt::RecordId::Pause:
            // Any nonzero first payload byte starts a pause, and zero ends it.
            Paused = record.payload[0] != 0;
            break;
        case fmt::RecordId::PatientDataName:
        case fmt::RecordId::PatientDataId:
            TakeText(record.id, record.payload);
            break;
        default:
            break;
    }
}

size_t AppendFileTailInterface::HandleRun(std::span<const uint8_t> bytes) {
    return SumRun(bytes, [](const VorRecord&) { return true; });
}

void AppendFileTailInterface::AddRun(uint64_t uaRecords, uint64_t recordedUaRecords, bool paused) {
    TotalTime = AddUaTime(TotalTime, uaRecords);
    RecordedTime = AddUaTime(RecordedTime, recordedUaRecords);
    Paused = paused;
}

void AppendFileTailInterface::TakeText(fmt::RecordId id, std::span<const uint8_t> payload) {
    // After the first zero byte, later names and ids are ignored, so the error and the emptied
    // text stay as they were first found.
    if (TextError != 0) {
        return;
    }
    std::string& text = id == fmt::RecordId::PatientDataName ? PatientName : PatientId;
    const bool hasZero = std::find(payload.begin(), payload.end(), 0) != payload.end();
    // A text holding a zero byte becomes empty; otherwise a later record of the same id replaces
    // the earlier text.
    text = hasZero ? std::string() : std::string(payload.begin(), payload.end());
    TextError = hasZero ? 2 : 0;
}

bool ReadFileTail(const std::string& path, FileTailInfo& info) {
    InputFile in;
    return in.Open(path) && ReadFileTail(in, info);
}

bool ReadFileTail(InputFile& in, FileTailInfo& info) {
    uint64_t size = 0;
    if (!in.Size(size) || size < fmt::kFileTailSizeFromEnd) {
        return false;
    }
    std::array<uint8_t, 16> signature{};
    if (!in.Seek(size - signature.size()) ||
        in.Read(signature.data(), signature.size()) != signature.size() ||
        signature != fmt::kFileTailSignature) {
        return false;
    }
    std::array<uint8_t, 9> fields{};
    // A u16 at a fixed distance from the end tells how far back from the end the tail record
    // starts.
    if (!in.Seek(size - fmt::kFileTailSizeFromEnd) || in.Read(fields.data(), 2) != 2) {
        return false;
    }
    const uint16_t tailSize = fmt::LoadU16(fields.data());
    // A size larger than the file is refused before seeking. The first 9 bytes there hold the id,
    // the version at offset 3 and the total time at offset 5.
    if (tailSize > size || !in.Seek(size - tailSize) || in.Read(fields.data(), 9) != 9) {
        return false;
    }
    const uint16_t version = fmt::LoadU16(fields.data() + 3);
    if (fields[0] != +fmt::RecordId::Tail || (version != 1 && version != 2)) {
        return false;
    }
    FileTailInfo read;
    read.TotalTime = fmt::LoadU32(fields.data() + 5);
    // A version-1 tail has no recorded time of its own, so it takes the total time; version 2
    // overwrites it from the four bytes after the texts.
    read.RecordedTime = read.TotalTime;
    if (ReadCountedText(in, 2, read.PatientName) != 0 ||
        ReadCountedText(in, 2, read.PatientId) != 0) {
        return false;
    }
    if (version == 2) {
        if (in.Read(fields.data(), 4) != 4) {
            return false;
        }
        read.RecordedTime = fmt::LoadU32(fields.data());
    }
    // Building into a local and moving it in leaves info untouched on any failure; only CodePage
    // is carried over from the caller's info.
    read.CodePage = info.CodePage;
    info = std::move(read);
    return true;
}

int ComputeFileTail(const std::string& path, FileTailInfo& info) {
    InputFile in;
    if (!in.Open(path)) {
        return kTailCannotOpen;
    }
    PullFileHeader header;
    if (!header.Read(in)) {
        switch (header.LastError) {
            case PullFileHeader::kUnexpectedEof:
                return kTailHeaderEof;
            case PullFileHeader::kUnknownHeaderVersion:
                return kTailHeaderVersion;
            case PullFileHeader::kCorruptData:
                return kTailCorrupt;
            default:
                return kTailOther;
        }
    }
    AppendFileTailInterface sum;
    PullRecordIterator records(in, sum);
    switch (records.ReadAll()) {
        case PullRecordIterator::kOk:
            break;
        case PullRecordIterator::kProtocolViolation:
            return kTailRecordId;
        case PullRecordIterator::kEndOfFile:
            return kTailRecordEof;
        default:
            return kTailOther;
    }
    // A patient text holding a zero byte makes the whole file count as corrupt, even though its
    // records read without error.
    if (sum.TextError == 2) {
        return kTailCorrupt;
    }
    info.TotalTime = sum.TotalTime;
    info.RecordedTime = sum.RecordedTime;
    info.CaseName = header.CaseName;
    info.PatientName = sum.PatientName;
    info.PatientId = sum.PatientId;
    info.CodePage = header.CodePage;
    return kTailOk;
}

namespace {

// A version-2 tail built from info; false when a text is too long for its length field.
bool EncodeNewTail(const FileTailInfo& info, std::vector<uint8_t>& bytes) {
    if (info.PatientName.size() > 0xFFFF || info.PatientId.size() > 0xFFFF) {
        return false;
    }
    fmt::EncodeFileTail({2, info.TotalTime, info.PatientName, info.PatientId, info.RecordedTime},
                        bytes);
    return true;
}

void ReportWriteFailure(const std::string& path) {
    ReportMessage(catalogue::S384, "AppendFileTail failed. fwrite(append) failed for " +
                                       vora::text::PrintableText(path));
}

}  // namespace

bool AppendFileTail(const std::string& path, const FileTailInfo& info) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "ab"),
                                                         &std::fclose);
    if (!file) {
        ReportMessage(catalogue::S384, "AppendFileTail failed. fopen(append) failed for " +
                                           vora::text::PrintableText(path));
        return false;
    }
    std::vector<uint8_t> bytes;
    bool written = EncodeNewTail(info, bytes) &&
                   std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    // fclose runs first and always, and a nonzero result fails the call even after a successful
    // fwrite; release keeps the deleter from closing the file a second time.
    written = (std::fclose(file.release()) == 0) && written;
    if (!written) {
        ReportWriteFailure(path);
    }
    return written;
}

bool AppendFileTail(AtomicOutputFile& out, const std::string& path, const FileTailInfo& info) {
    std::vector<uint8_t> bytes;
    // A failed Flush fails the call in the same way as a failed Write, with the same report.
    if (!EncodeNewTail(info, bytes) || !out.Write(bytes.data(), bytes.size()) || !out.Flush()) {
        ReportWriteFailure(path);
        return false;
    }
    return true;
}

bool AppendNewFileTail(const std::string& path) {
    FileTailInfo info;
    // The tail is computed from the file as it stands and appended to that same file; nothing is
    // appended when the header or any record fails.
    return ComputeFileTail(path, info) == kTailOk && AppendFileTail(path, info);
}
