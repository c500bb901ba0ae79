#pragma once
// Walks the whole records at the start of a block of bytes taken from a recording file, as
// the record reader would read them one by one. The walk ends before the first byte that is
// not a record id, before the first record the block does not hold whole, or before the
// first record the visitor refuses; nothing in the bytes is trusted beyond that.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "anonymizer/VorDataInputInterface.h"
#include "format/LittleEndian.h"
#include "format/RecordTable.h"

namespace whole_records_detail {
// The whole size of each fixed-size record (id and payload); 0 for any other byte.
constexpr std::array<uint16_t, 256> MakeFixedSizes() {
    std::array<uint16_t, 256> sizes{};
    for (size_t id = 0; id < sizes.size(); ++id) {
        const vora::format::RecordRule& rule = vora::format::RuleOf(static_cast<uint8_t>(id));
        sizes[id] = rule.kind == vora::format::PayloadKind::Fixed ? uint16_t(1 + rule.size) : 0;
    }
    return sizes;
}
inline constexpr std::array<uint16_t, 256> kFixedSizes = MakeFixedSizes();
}  // namespace whole_records_detail

// visitFixed and visitPrefixed (const VorRecord&) see the fixed-size and the
// length-prefixed records; each returns false to stop before that record. Returns the
// length of the records visited and accepted.
template <typename VisitFixed, typename VisitPrefixed>
size_t WalkWholeRecords(std::span<const uint8_t> bytes, VisitFixed&& visitFixed,
                        VisitPrefixed&& visitPrefixed) {
    namespace fmt = vora::format;
    const uint8_t* const data = bytes.data();
    const size_t size = bytes.size();
    size_t at = 0;
    while (at < size) {
        // Nearly every record has a fixed size: one small table answers for those.
        if (const size_t whole = whole_records_detail::kFixedSizes[data[at]]; whole != 0) {
            const std::span<const uint8_t> record(data + at, whole);
            if (size - at < whole || !visitFixed(VorRecord{static_cast<fmt::RecordId>(data[at]),
                                                           record.subspan(1), record})) {
                break;
            }
            at += whole;
            continue;
        }
        const fmt::RecordRule& rule = fmt::RuleOf(data[at]);
        if (rule.kind == fmt::PayloadKind::Invalid) {
            break;
        }
        const size_t head = 1 + fmt::PrefixWidth(rule.kind);
        if (size - at < head) {
            break;
        }
        const size_t whole = head + (head == 2 ? data[at + 1] : fmt::LoadU16(data + at + 1));
        const std::span<const uint8_t> record(data + at, whole);
        if (size - at < whole || !visitPrefixed(VorRecord{static_cast<fmt::RecordId>(data[at]),
                                                          record.subspan(head), record})) {
            break;
        }
        at += whole;
    }
    return at;
}

// The same with one visitor for every record.
template <typename Visit>
size_t WalkWholeRecords(std::span<const uint8_t> bytes, Visit&& visit) {
    return WalkWholeRecords(bytes, visit, visit);
}
