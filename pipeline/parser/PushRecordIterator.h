#pragma once
// Takes whole records out of the ring: a record is consumed and handed to the handler only
// when its id, its length prefix and all its payload bytes are buffered; otherwise the
// ring is left as it was, so the next push resumes at the record's id byte. Payload rules
// come from the format's record table.
//
// The handler receives `OnRecord(id, payload, size, fileOffset)` with the payload as one
// contiguous run, valid during the call only. Exceptions from the handler pass through.
//
// The parser's record reader, fed by pushes: running out of bytes is not an error but a
// wait for the next push, and a byte that is no record id stops the reading with a warning
// while what came before is shown. The anonymizer pulls records from a file it copies
// (anonymizer/PullRecordIterator.h) and treats a short record as the end of a damaged file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "format/RecordTable.h"

namespace vora::parser {

template <class Ring, class Handler>
class PushRecordIterator {
  public:
    // Error codes of the last failed Next.
    static constexpr int kNeedMoreData = 0;
    static constexpr int kNotARecordId = 1;

    PushRecordIterator(Ring& ring, Handler& handler)
        : ring_(ring), handler_(handler), scratch_(format::kMaxRecordSize) {}

    // Reads one record; false when none could be read (LastError says why).
    bool Next() {
        const size_t avail = ring_.Available();
        if (avail == 0)
            return false;
        const uint8_t id = ring_.PeekByte(0);
        const format::RecordRule& rule = format::RuleOf(id);
        size_t head = 1;  // id and length prefix
        size_t size = rule.size;
        // Nearly every record has a fixed size: one test before the other kinds.
        if (rule.kind != format::PayloadKind::Fixed) [[unlikely]] {
            switch (rule.kind) {
                case format::PayloadKind::Fixed:
                    break;
                case format::PayloadKind::U8Length:
                    if (avail < 2)
                        return NeedMore();
                    head = 2;
                    size = ring_.PeekByte(1);
                    break;
                case format::PayloadKind::U16Length:
                    if (avail < 3)
                        return NeedMore();
                    head = 3;
                    size = ring_.PeekByte(1) | (size_t{ring_.PeekByte(2)} << 8);
                    break;
                case format::PayloadKind::Invalid:
                    lastError_ = kNotARecordId;
                    return false;
            }
        }
        if (avail - head < size)
            return NeedMore();
        const auto offset = ring_.ReadCount();
        ring_.Skip(head);
        const uint8_t* payload = ring_.View(size, scratch_.data());
        ring_.Skip(size);
        handler_.OnRecord(id, payload, size, offset);
        return true;
    }

    // Reads every complete record; returns LastError.
    int ReadAll() {
        while (Next()) {
        }
        return lastError_;
    }

    int LastError() const { return lastError_; }

  private:
    bool NeedMore() {
        lastError_ = kNeedMoreData;
        return false;
    }

    Ring& ring_;
    Handler& handler_;
    int lastError_ = kNeedMoreData;
    std::vector<uint8_t> scratch_;
};

}  // namespace vora::parser
