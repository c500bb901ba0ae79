/*
 * Reads records one at a time into a reused buffer: the id byte, then the length prefix its rule
 * calls for, then the payload, and hands each whole record to the handler. The first unreadable
 * record stops the walk at its starting offset.
 */
#include "anonymizer/VorFileIterator.h"

#include "format/LittleEndian.h"

namespace fmt = vora::format;

uint32_t VorFileIterator::ReadAll() {
    LastError = kOk;
    record_.reserve(fmt::kMaxRecordSize);
    for (;;) {
        // Set before each record, so a stop reports where that record begins, not how far reading
        // got.
        ErrorOffset = in_.Position();
        uint8_t id = 0;
        if (!in_.ReadByte(id)) {
            return Stop(in_.Failed() ? kUnknown : kOk);
        }
        const fmt::RecordRule& rule = fmt::RuleOf(id);
        if (rule.kind == fmt::PayloadKind::Invalid) {
            return Stop(kProtocolViolation);
        }
        const size_t prefix = fmt::PrefixWidth(rule.kind);
        record_.resize(1 + prefix);
        record_[0] = id;
        size_t payloadSize = rule.size;
        if (prefix != 0) {
            if (in_.Read(record_.data() + 1, prefix) != prefix) {
                return Stop(ShortRead());
            }
            payloadSize = prefix == 1 ? record_[1] : fmt::LoadU16(record_.data() + 1);
        }
        record_.resize(1 + prefix + payloadSize);
        if (in_.Read(record_.data() + 1 + prefix, payloadSize) != payloadSize) {
            return Stop(ShortRead());
        }
        const std::span<const uint8_t> bytes(record_);
        handler_.Handle(
            VorRecord{static_cast<fmt::RecordId>(id), bytes.subspan(1 + prefix), bytes});
    }
}
