#pragma once
// Builds recording files in memory for tests: a header of either form and any version,
// every record kind, both event-log forms and file tails, plus damage (truncation, byte
// changes) applied when the bytes are taken.
//
//     RecordingFileBuilder b(HeaderForm::Newer, 6);
//     b.Header().CodePage = 1;
//     b.UA(10).UA(12).RR(RecordId::RR_US1, 700, 420).Byte(RecordId::Saturated, 2);
//     b.Truncate(b.RecordOffset(2) + 3);
//     std::vector<uint8_t> file = b.Bytes();
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "format/FileTail.h"
#include "format/HeaderLayout.h"
#include "format/Payloads.h"
#include "format/RecordTable.h"

namespace vora::testing {

// Fields of a second-form event-log entry. The acknowledgement block is written when the
// header's content version asks for it, unless `withAcknowledgement` says otherwise.
struct EventLog2Fields {
    uint16_t type = 0;
    uint16_t serial = 0;
    int32_t time = 0;
    int32_t endTime = 0;
    uint16_t flags = 0;
    std::string text{};
    std::vector<uint8_t> data{};
    uint8_t ackMode = 0;
    int32_t ackTime = 0;
    std::string ackId{};
    std::string ackNote{};
    std::optional<bool> withAcknowledgement{};
};

// Type-specific data of first-form event-log entries.
namespace event_data {
std::vector<uint8_t> EndTime(int32_t endTime);
std::vector<uint8_t> EndTimeAndBytes(int32_t endTime, uint8_t b1, uint8_t b2);
std::vector<uint8_t> Text16(std::string_view text);  // type 0: u16 length + text
std::vector<uint8_t> Text8(std::string_view text);   // type 255: u8 length + text
std::vector<uint8_t> Bits(uint8_t transducers);      // type 5
}  // namespace event_data

class RecordingFileBuilder {
  public:
    // A header with plausible values: content version 10 (3 for version 2), file source 0,
    // code page 0, no texts, HeaderLength computed from the layout.
    explicit RecordingFileBuilder(format::HeaderForm form = format::HeaderForm::Newer,
                                  uint32_t headerVersion = 6);

    // Edit freely before Bytes(); HeaderLength follows the texts unless fixed below.
    format::HeaderValues& Header() { return header_; }
    RecordingFileBuilder& FixHeaderLength(uint32_t length);

    RecordingFileBuilder& UA(uint8_t ua);
    RecordingFileBuilder& RR(format::RecordId channel, int32_t time, uint16_t rr);
    RecordingFileBuilder& TQRS(const format::VorDataTQRS& t);
    RecordingFileBuilder& SingleComplex(const format::EcgComplex& c);
    // Any record whose payload is one byte (flags, qualities, connections, 0x92, 0x96...).
    RecordingFileBuilder& Byte(format::RecordId id, uint8_t value);
    RecordingFileBuilder& PatientText(format::RecordId id, std::string_view text);
    RecordingFileBuilder& EventLog1(uint16_t serial, int32_t time, uint8_t status, uint16_t type,
                                    std::span<const uint8_t> data);
    RecordingFileBuilder& EventLog2(const EventLog2Fields& e);
    RecordingFileBuilder& VsmMHR(uint16_t mhr);
    RecordingFileBuilder& VsmTemp(uint8_t fahrenheit, uint16_t temp, uint8_t calibrated);
    RecordingFileBuilder& VsmNIBP(uint16_t pulse, uint16_t systolic, uint16_t diastolic,
                                  uint16_t mean);
    RecordingFileBuilder& MHRDisplay(uint8_t hr, uint8_t extra = 0);
    RecordingFileBuilder& Pause(uint8_t state, int32_t time);
    RecordingFileBuilder& CaseEnd(uint8_t value = 0);
    RecordingFileBuilder& Custom(std::span<const uint8_t> bytes);
    RecordingFileBuilder& Tail(const format::FileTailFields& t);
    // A fixed-size record with its payload as given (size checked against the table).
    RecordingFileBuilder& Fixed(format::RecordId id, std::span<const uint8_t> payload);
    // A length-prefixed record: the prefix is written in the record's width from the size.
    RecordingFileBuilder& Prefixed(format::RecordId id, std::span<const uint8_t> payload);
    // Bytes as they stand, counted as one record (for foreign ids and bad lengths).
    RecordingFileBuilder& Raw(std::span<const uint8_t> bytes);

    // Damage, applied by Bytes(): byte changes first, then the cut.
    RecordingFileBuilder& Truncate(size_t size);
    RecordingFileBuilder& SetByte(size_t offset, uint8_t value);

    std::vector<uint8_t> Bytes() const;
    size_t HeaderSize() const;
    // File offset of the i-th record added.
    size_t RecordOffset(size_t i) const { return HeaderSize() + recordStarts_.at(i); }
    size_t RecordCount() const { return recordStarts_.size(); }
    // Writes Bytes() to a file; throws std::runtime_error when it cannot.
    void WriteFile(const std::string& path) const;

  private:
    format::ByteWriter Begin(format::RecordId id);

    format::HeaderValues header_;
    std::optional<uint32_t> fixedHeaderLength_;
    std::vector<uint8_t> records_;
    std::vector<size_t> recordStarts_;
    std::vector<std::pair<size_t, uint8_t>> patches_;
    std::optional<size_t> truncate_;
};

}  // namespace vora::testing
