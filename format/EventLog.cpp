/*
 * Decodes the two event-log entry forms from a record payload into EventLogEntry, and ByteReader
 * keeps every read within the payload. The first form reads its fixed fields, keeps the rest as
 * data, and then interprets that data by type. The second form reads every field, including the
 * data block, in one pass and derives its status from the flags. Both reset the entry first, so
 * fields that a type does not use stay at their defaults.
 */
#include "format/EventLog.h"

#include "format/HeaderLayout.h"
#include "format/LittleEndian.h"

namespace vora::format {

namespace {

// First form: the type-specific part lives in `data`.
EntryResult ResolveFirstFormData(EventLogEntry& e) {
    ByteReader r(e.data);
    // Any type missing from the switch, including a value outside EventType, gives NotReported
    // rather than Malformed.
    switch (static_cast<EventType>(e.type)) {
        case EventType::User:
            return r.U16Block(e.text) ? EntryResult::Ok : EntryResult::Malformed;
        case EventType::Breech:
        case EventType::CheckElectrode:
        case EventType::NoVariability:
        case EventType::SystemPause:
        case EventType::BaselineMissing:
            return r.S32(e.endTime) ? EntryResult::Ok : EntryResult::Malformed;
        case EventType::TransducersConnected:
            return r.U8(e.transducers) ? EntryResult::Ok : EntryResult::Malformed;
        case EventType::BaselineRaise:
        case EventType::EpisodicTQRSRaise:
        case EventType::BiphasicTQRS:
            return r.S32(e.endTime) && r.U8(e.byte1) && r.U8(e.byte2) ? EntryResult::Ok
                                                                      : EntryResult::Malformed;
        // Unlike User's u16 block, this text is a u8 count and then that many bytes.
        case EventType::Unspecified: {
            uint8_t n = 0;
            // This type stores no end time, so the field is set to -1 rather than left at 0.
            e.endTime = -1;
            return r.U8(n) && r.Bytes(n, e.text) ? EntryResult::Ok : EntryResult::Malformed;
        }
        default:
            return EntryResult::NotReported;
    }
}

}  // namespace

EntryResult DecodeEventLogFirstForm(std::span<const uint8_t> payload, EventLogEntry& e) {
    e = EventLogEntry{};
    ByteReader r(payload);
    if (!(r.U16(e.serial) && r.S32(e.time) && r.U8(e.status) && r.U16(e.type))) {
        return EntryResult::Malformed;
    }
    // Taking all remaining bytes cannot fail. The spans point into payload, so the payload must
    // outlive e.
    r.Bytes(r.Remaining(), e.data);
    return ResolveFirstFormData(e);
}

EntryResult DecodeEventLogSecondForm(std::span<const uint8_t> payload, uint32_t contentVersion,
                                     EventLogEntry& e) {
    e = EventLogEntry{};
    ByteReader r(payload);
    if (!(r.U16(e.type) && r.U16(e.serial) && r.S32(e.time) && r.S32(e.endTime) && r.U16(e.flags) &&
          r.U16Block(e.text) && r.U16Block(e.data))) {
        return EntryResult::Malformed;
    }
    // From content version 10 on, four acknowledgement fields follow the data. A payload that ends
    // before them is malformed.
    if (contentVersion >= kAcknowledgementContentVersion) {
        if (!(r.U8(e.ackMode) && r.S32(e.ackTime) && r.U16Block(e.ackId) &&
              r.U16Block(e.ackNote))) {
            return EntryResult::Malformed;
        }
    }
    // Any entry without the final bit is preliminary; for example, flags 0x0008 give status 2 and
    // Bold() true.
    e.status = (e.flags & kFlagFinal) ? kStatusFinal : kStatusPreliminary;
    const auto type = static_cast<EventType>(e.type);
    // Only types 6 and 7 copy byte1 and byte2 from data here. A type-8 entry keeps them at zero.
    if (type == EventType::BaselineRaise || type == EventType::EpisodicTQRSRaise) {
        if (e.data.size() < 2)
            return EntryResult::Malformed;
        e.byte1 = e.data[0];
        e.byte2 = e.data[1];
    }
    return EntryResult::Ok;
}

}  // namespace vora::format
