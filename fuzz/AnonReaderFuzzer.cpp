// The anonymizer's readers on any file: the header reader (with its own acceptance rules)
// and then the record reader over the rest. A header it accepts is written again as
// version 6, and that header must read back to the same bytes when written once more.
// Records come out whole and as the record table lays them out; a regular file never
// gives a read error.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "anonymizer/InputFile.h"
#include "anonymizer/PullFileHeader.h"
#include "anonymizer/PullRecordIterator.h"
#include "format/LittleEndian.h"
#include "format/RecordTable.h"
#include "fuzz/FuzzSupport.h"

namespace {

namespace fmt = vora::format;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "anonymizer reader: %s\n", what);
    std::abort();
}

struct CheckingHandler : VorDataInputDummy {
    void Handle(const VorRecord& r) override {
        const fmt::RecordRule& rule = fmt::RuleOf(+r.id);
        const size_t prefix = fmt::PrefixWidth(rule.kind);
        if (rule.kind == fmt::PayloadKind::Invalid || r.bytes.empty() || r.bytes[0] != +r.id)
            Fail("a record with an id the table does not know");
        if (r.bytes.size() != 1 + prefix + r.payload.size() ||
            r.payload.data() != r.bytes.data() + 1 + prefix)
            Fail("a record's bytes and payload disagree");
        const size_t expected = prefix == 0   ? rule.size
                                : prefix == 1 ? r.bytes[1]
                                              : fmt::LoadU16(r.bytes.data() + 1);
        if (r.payload.size() != expected)
            Fail("a payload of the wrong size");
    }
};

std::vector<uint8_t> Rewritten(const std::string& path, uint64_t* size = nullptr) {
    InputFile in;
    PullFileHeader header;
    if (!in.Open(path))
        Fail("cannot open the scratch file");
    std::vector<uint8_t> out;
    if (header.Read(in)) {
        header.Serialize(out);
        if (size)
            *size = in.Position();
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = vora::fuzz::WriteScratchFile("input.vor", {data, size});
    InputFile in;
    PullFileHeader header;
    if (!in.Open(path))
        Fail("cannot open the scratch file");
    if (!header.Read(in)) {
        if (header.LastError > PullFileHeader::kCorruptData)
            Fail("an undocumented header error");
        return 0;
    }
    if (in.Position() != header.HeaderLength)
        Fail("the records do not start at the header length");

    CheckingHandler handler;
    PullRecordIterator records(in, handler);
    const uint32_t result = records.ReadAll();
    if (result == PullRecordIterator::kUnknown || result > PullRecordIterator::kUnknown)
        Fail("a read error on a regular file");
    if (result != PullRecordIterator::kOk && records.ErrorOffset >= size)
        Fail("a record error past the end of the file");

    // The version-6 rewrite of an accepted header is a fixed point.
    std::vector<uint8_t> once;
    header.Serialize(once);
    const std::string again = vora::fuzz::WriteScratchFile("header.vor", once);
    uint64_t length = 0;
    const std::vector<uint8_t> twice = Rewritten(again, &length);
    if (twice != once || length != once.size())
        Fail("the rewritten header does not read back to itself");
    return 0;
}
