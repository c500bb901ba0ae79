// The parser's push reader (ring, header reader, record iterator) fed a recording file in
// random pushes. Whatever the bytes, it must not crash or overflow its ring, and it must
// read exactly what it reads when the same bytes come in whole slices: the same header,
// the same records at the same offsets, and the same stop.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

#include "format/HeaderLayout.h"
#include "format/RecordTable.h"
#include "fuzz/FuzzSupport.h"
#include "pipeline/parser/ParserLimits.h"
#include "pipeline/parser/PushFileHeader.h"
#include "pipeline/parser/PushRecordIterator.h"

namespace {

using namespace vora::parser;
namespace format = vora::format;

struct Record {
    uint8_t id;
    int64_t offset;
    std::vector<uint8_t> payload;
    bool operator==(const Record&) const = default;
};

struct Collector {
    std::vector<Record> records;
    void OnRecord(uint8_t id, const uint8_t* payload, size_t size, int64_t offset) {
        records.push_back({id, offset, std::vector<uint8_t>(payload, payload + size)});
    }
};

struct Outcome {
    HeaderState headerState = hsFixed;
    std::vector<uint8_t> header;  // the header values, encoded, once complete
    std::optional<HeaderError::Kind> headerError;
    int64_t headerEnd = 0;
    std::vector<Record> records;
    bool stopped = false;  // an unknown record id
    int64_t stopOffset = 0;
};

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "record reader: %s\n", what);
    std::abort();
}

using Iterator = PushRecordIterator<ParserRing, Collector>;

// The reader's buffers live for the whole process: a fresh 128 KiB ring and 64 KiB record
// buffer per input would cost far more than the reading itself. Each input starts where
// the previous one was drained, so offsets are taken relative to that start (and the
// storage wraps at ever new places). An iterator is as good as new unless it stopped at
// an unknown id, which it keeps reporting; only then is it replaced.
struct Reader {
    ParserRing ring;
    Collector collector;
    std::optional<Iterator> iterator;
};

Reader& SharedReader() {
    static Reader* const reader = new Reader;
    return *reader;
}

// Drives the reader as the parser does: write a slice, advance the header, then read
// every complete record and save the position.
Outcome Read(std::span<const uint8_t> bytes, const std::vector<size_t>& slices) {
    Outcome out;
    Reader& reader = SharedReader();
    ParserRing& ring = reader.ring;
    Collector& collector = reader.collector;
    collector.records.clear();
    if (!reader.iterator)
        reader.iterator.emplace(ring, collector);
    Iterator& iterator = *reader.iterator;
    const int64_t base = ring.WriteCount();
    PushFileHeader header;
    size_t at = 0;
    for (size_t n : slices) {
        try {
            ring.Write(bytes.data() + at, n);
        } catch (const ParserRing::BufferOverflowException&) {
            Fail("ring overflow with slices of legal size");
        }
        at += n;
        if (header.State() != hsComplete) {
            try {
                header.ReadFrom(ring, kSliceSize);
            } catch (const HeaderError& e) {
                out.headerError = e.kind;
                break;
            }
            if (header.State() != hsComplete)
                continue;
            out.headerEnd = ring.ReadCount() - base;
            format::EncodeHeader(header.Values(), out.header);
        }
        if (iterator.ReadAll() != Iterator::kNeedMoreData) {
            out.stopped = true;
            out.stopOffset = ring.ReadCount() - base;
            reader.iterator.reset();
            break;
        }
        ring.SaveReadPosition();
    }
    ring.Skip(ring.Available());
    ring.SaveReadPosition();
    out.headerState = header.State();
    out.records = collector.records;
    for (Record& r : out.records)
        r.offset -= base;
    return out;
}

// Records tile the file from the header's end: each starts where the previous ended,
// with a payload of the size its id and length prefix say.
void CheckTiling(std::span<const uint8_t> bytes, const Outcome& o) {
    int64_t next = o.headerEnd;
    for (const Record& r : o.records) {
        if (r.offset != next || r.offset < 0 || size_t(r.offset) >= bytes.size())
            Fail("record not where the previous one ended");
        if (bytes[r.offset] != r.id)
            Fail("record id differs from the file");
        const format::RecordRule& rule = format::RuleOf(r.id);
        const size_t head = 1 + format::PrefixWidth(rule.kind);
        if (rule.kind == format::PayloadKind::Invalid ||
            (rule.kind == format::PayloadKind::Fixed && r.payload.size() != rule.size))
            Fail("payload size differs from the record table");
        if (r.offset + head + r.payload.size() > bytes.size())
            Fail("record read past the end of the input");
        next = r.offset + int64_t(head + r.payload.size());
    }
    if (o.stopped && (o.stopOffset != next || format::IsRecordId(bytes[size_t(next)])))
        Fail("reading stopped at a valid record id");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    std::vector<size_t> whole;
    for (size_t left = size; left > 0; left -= whole.back())
        whole.push_back(std::min(left, kSliceSize));
    const Outcome reference = Read(bytes, whole);
    const Outcome sliced = Read(bytes, vora::fuzz::SliceSizes(bytes, kSliceSize));
    CheckTiling(bytes, reference);
    if (sliced.headerState != reference.headerState || sliced.header != reference.header ||
        sliced.headerError != reference.headerError || sliced.headerEnd != reference.headerEnd)
        Fail("the header depends on how the input was cut");
    if (sliced.records != reference.records || sliced.stopped != reference.stopped ||
        sliced.stopOffset != reference.stopOffset)
        Fail("the records depend on how the input was cut");
    return 0;
}
