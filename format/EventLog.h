#pragma once
// Event-log entries: record 0x80 (first form) and record 0x81 (second form). Both are
// decoded strictly within the record's own length: a field that would run past it makes
// the entry malformed, and bytes after the last field are ignored.
#include <cstdint>
#include <span>

namespace vora::format {

// Event types of the event log.
enum class EventType : uint16_t {
    User = 0,
    Breech = 1,
    CheckElectrode = 2,
    NoVariability = 3,
    SystemPause = 4,
    TransducersConnected = 5,
    BaselineRaise = 6,
    EpisodicTQRSRaise = 7,
    BiphasicTQRS = 8,
    BaselineMissing = 9,
    Unspecified = 255,
};

// Status values of an entry (the first form stores one, the second derives it).
inline constexpr uint8_t kStatusFinal = 0;
inline constexpr uint8_t kStatusPreliminary = 2;

// Fixed fields of a first-form entry: serial, time, status, type.
inline constexpr size_t kFirstFormFixedSize = 9;

// Second-form flag bits.
inline constexpr uint16_t kFlagFinal = 0x0001;
inline constexpr uint16_t kFlagBold = 0x0008;

// Transducer bits of a first-form type-5 entry.
enum TransducerBit : uint8_t {
    tbFecg = 0x01,
    tbAecg = 0x02,
    tbUs1 = 0x04,
    tbUs2 = 0x08,
    tbToco = 0x10,
    tbIup = 0x20,
};

// One entry with its type-specific data resolved. Spans point into the record's payload.
struct EventLogEntry {
    uint16_t type = 0;
    uint16_t serial = 0;
    int32_t time = 0;
    int32_t endTime = 0;
    uint8_t status = 0;  // first form: as stored; second form: final or preliminary
    uint16_t flags = 0;  // second form only
    std::span<const uint8_t> text;
    std::span<const uint8_t> data;  // the type-specific bytes as stored
    uint8_t byte1 = 0;              // types 6 to 8: the two values after the end time
    uint8_t byte2 = 0;
    uint8_t transducers = 0;  // first-form type 5: TransducerBit set
    uint8_t ackMode = 0;
    int32_t ackTime = 0;
    std::span<const uint8_t> ackId;
    std::span<const uint8_t> ackNote;

    bool Bold() const { return (flags & kFlagBold) != 0; }
};

enum class EntryResult {
    Ok,           // decoded; report it
    NotReported,  // a well-formed entry of a type the form does not report
    Malformed,    // fields or data run past the entry, or data too short for the type
};

// `payload` is the n bytes after the record's u16 length.
EntryResult DecodeEventLogFirstForm(std::span<const uint8_t> payload, EventLogEntry& e);
EntryResult DecodeEventLogSecondForm(std::span<const uint8_t> payload, uint32_t contentVersion,
                                     EventLogEntry& e);

}  // namespace vora::format
