#include "anonymizer/PullRecordIterator.h"

#include <cassert>

#include "format/LittleEndian.h"

namespace fmt = vora::format;

uint32_t PullRecordIterator::ReadAll() {
    LastError = kOk;
    for (;;) {
        // Most records are handed over in runs of what is read in; what the handler leaves
        // (a record cut by the buffer's end, one it wants alone, or one that is no record at
        // all) is read and checked below, one record at a time.
        const size_t taken = handler_.HandleRun({in_.Data(), in_.Buffered()});
        assert(taken <= in_.Buffered());
        in_.Skip(taken);
        if (in_.Ensure(1) == 0) {
            return Stop(in_.Failed() ? kUnknown : kOk);
        }
        const uint8_t id = in_.Data()[0];
        const fmt::RecordRule& rule = fmt::RuleOf(id);
        if (rule.kind == fmt::PayloadKind::Invalid) {
            return Stop(kProtocolViolation);
        }
        // The whole record is taken from the read buffer in place: first the id and the
        // length prefix, then, once the length is known, everything.
        const size_t head = 1 + fmt::PrefixWidth(rule.kind);
        size_t size = head + rule.size;
        if (head > 1) {
            if (in_.Ensure(head) < head) {
                return Stop(ShortRead());
            }
            const uint8_t* prefix = in_.Data() + 1;
            size = head + (head == 2 ? prefix[0] : fmt::LoadU16(prefix));
        }
        if (in_.Ensure(size) < size) {
            return Stop(ShortRead());
        }
        const std::span<const uint8_t> bytes(in_.Data(), size);
        handler_.Handle(VorRecord{static_cast<fmt::RecordId>(id), bytes.subspan(head), bytes});
        in_.Skip(size);
    }
}
