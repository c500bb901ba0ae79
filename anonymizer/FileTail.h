#pragma once
// The file tail: a summary record (0xFD) at the very end of a recording, found from the end
// of the file by its signature. The anonymizer drops every tail while copying and appends a
// new one, computed from the copied records, when the input had one.
#include <cstdint>
#include <span>
#include <string>

#include "anonymizer/VorDataInputInterface.h"
#include "anonymizer/WholeRecords.h"

class AtomicOutputFile;
class InputFile;

struct FileTailInfo {
    uint32_t TotalTime = 0;     // ms: 500 for every UA record
    uint32_t RecordedTime = 0;  // ms: 500 for every UA record outside a pause
    std::string CaseName;
    std::string PatientName;
    std::string PatientId;
    uint32_t CodePage = 0;
};

enum ComputeFileTailResult : int {
    kTailOk = 0,
    kTailCannotOpen = 1,
    kTailHeaderEof = 2,
    kTailHeaderVersion = 3,
    kTailCorrupt = 4,  // corrupt header, or a patient name or id holding a zero byte
    kTailRecordId = 5,
    kTailRecordEof = 6,
    kTailOther = 7,
};

// True when the file ends with a well-formed tail, which is copied into info (CaseName set
// empty, CodePage left as it was).
bool ReadFileTail(const std::string& path, FileTailInfo& info);
// The same on a file already open; its read position is left anywhere.
bool ReadFileTail(InputFile& in, FileTailInfo& info);
// Sums the file's records into info.
int ComputeFileTail(const std::string& path, FileTailInfo& info);
// Appends a version-2 tail built from info; failures are reported as catalogue entry S384.
bool AppendFileTail(const std::string& path, const FileTailInfo& info);
// The same through an output being written, which path names in a report.
bool AppendFileTail(AtomicOutputFile& out, const std::string& path, const FileTailInfo& info);
bool AppendNewFileTail(const std::string& path);

// Sums UA records and pauses, and keeps the last patient name and id, for a new tail.
class AppendFileTailInterface : public VorDataInputDummy {
  public:
    void Handle(const VorRecord& record) override;
    size_t HandleRun(std::span<const uint8_t> bytes) override;
    // HandleRun's sums over the leading whole records, up to the first length-prefixed one
    // that accept(record) refuses; returns their length. A handler that walks runs of its
    // own sums them in its walk.
    template <typename Accept>
    size_t SumRun(std::span<const uint8_t> bytes, Accept&& accept);

    bool Paused = false;
    uint32_t RecordedTime = 0;
    uint32_t TotalTime = 0;
    std::string PatientName;
    std::string PatientId;
    uint32_t TextError = 0;  // the first text failure: 2 for a zero byte

  private:
    // Adds the UA records counted in a run and takes the pause state at its end.
    void AddRun(uint64_t uaRecords, uint64_t recordedUaRecords, bool paused);
    [[gnu::noinline]] void TakeText(vora::format::RecordId id, std::span<const uint8_t> payload);
};

template <typename Accept>
size_t AppendFileTailInterface::SumRun(std::span<const uint8_t> bytes, Accept&& accept) {
    // Handle's sums, with the UA records counted in registers and added at the end. The
    // texts, met a few times in a file, stay out of the loop.
    using vora::format::RecordId;
    uint64_t total = 0;
    uint64_t recorded = 0;
    bool paused = Paused;
    const size_t taken = WalkWholeRecords(
        bytes,
        [&](const VorRecord& record) {
            if (record.id == RecordId::UA) {
                ++total;
                recorded += paused ? 0 : 1;
            } else if (record.id == RecordId::Pause) {
                paused = record.payload[0] != 0;
            }
            return true;
        },
        [&](const VorRecord& record) {
            if (!accept(record)) {
                return false;
            }
            if (record.id == RecordId::PatientDataName || record.id == RecordId::PatientDataId) {
                TakeText(record.id, record.payload);
            }
            return true;
        });
    AddRun(total, recorded, paused);
    return taken;
}
