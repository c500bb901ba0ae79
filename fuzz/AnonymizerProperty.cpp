/*
 * Checks the properties promised in the header after one anonymizer run, reading files back with
 * the anonymizer's own readers and not with the parser under test. ReadRecords drives InputFile,
 * PullFileHeader and PullRecordIterator, and Collector copies every record's bytes. PatientData
 * splits an input into patient texts and a set of all other byte values. LeaksPatientText uses
 * that set to skip texts a match could hit by chance. CheckAnonymizerRun runs the checks in a
 * fixed order and returns the text of the first property that breaks.
 */
#include "fuzz/AnonymizerProperty.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string_view>

#include "anonymizer/FileTail.h"
#include "anonymizer/InputFile.h"
#include "anonymizer/PullFileHeader.h"
#include "anonymizer/PullRecordIterator.h"
#include "format/LittleEndian.h"
#include "pipeline/parser/CVoraParser.h"

namespace vora::fuzz {
namespace {

using format::RecordId;

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Nothing readable yields an empty vector; CheckAnonymizerRun compares this result with the
    // stored input.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each copy starts with the record's id byte, which later code reads as r[0]; copying keeps the
// records valid after the iterator is gone.
struct Collector : VorDataInputDummy {
    std::vector<std::vector<uint8_t>> records;
    void Handle(const VorRecord& r) override {
        records.emplace_back(r.bytes.begin(), r.bytes.end());
    }
};

// The records of a file as the anonymizer reads them; false when the file does not read
// back cleanly.
bool ReadRecords(const std::string& path, Collector& collector, uint64_t* headerEnd = nullptr) {
    InputFile in;
    PullFileHeader header;
    if (!in.Open(path) || !header.Read(in))
        return false;
    if (headerEnd)
        *headerEnd = in.Position();
    PullRecordIterator iterator(in, collector);
    // Any result but kOk, such as a truncated record, means the file does not read back cleanly.
    return iterator.ReadAll() == PullRecordIterator::kOk;
}

// Only the end-of-input result counts, and only DISP_E_EXCEPTION is failure, so S_FALSE warnings
// pass; an empty buffer goes straight to the end of input.
bool ParsesWithoutFailure(const std::vector<uint8_t>& bytes) {
    auto parser = parser::CVoraParser::CreateObject();
    if (!bytes.empty())
        parser->Parse(bytes.data(), static_cast<ULONG>(bytes.size()));
    return parser->Parse(nullptr, 0) != DISP_E_EXCEPTION;
}

bool IsPatientRecord(uint8_t id) {
    // A tail counts as patient data because its payload carries the name and id.
    return id == +RecordId::PatientDataName || id == +RecordId::PatientDataId ||
           id == +RecordId::Tail;
}

using ByteSet = std::array<bool, 256>;

void AddBytes(ByteSet& set, std::span<const uint8_t> bytes) {
    for (uint8_t b : bytes)
        set[b] = true;
}

// The patient name and id of a tail payload (version, total time, two u16-counted texts).
void TailTexts(std::span<const uint8_t> payload, std::vector<std::string>& texts) {
    format::ByteReader r(payload);
    uint16_t version = 0;
    uint32_t total = 0;
    std::span<const uint8_t> name, id;
    // If any field runs short, neither text is added, so a truncated tail adds nothing.
    if (r.U16(version) && r.U32(total) && r.U16Block(name) && r.U16Block(id)) {
        texts.emplace_back(name.begin(), name.end());
        texts.emplace_back(id.begin(), id.end());
    }
}

// The patient texts of a file (0x60, 0x61 and tails) and the set of bytes that occur in
// it outside them (header included); false when the file does not read cleanly.
bool PatientData(const std::string& path, std::vector<std::string>& texts, ByteSet& elsewhere) {
    Collector records;
    uint64_t headerEnd = 0;
    if (!ReadRecords(path, records, &headerEnd))
        return false;
    const std::vector<uint8_t> bytes = ReadBytes(path);
    // The header bytes count as elsewhere; the min keeps the span inside the file.
    AddBytes(elsewhere, std::span(bytes).first(std::min<size_t>(headerEnd, bytes.size())));
    for (const auto& r : records.records) {
        const uint8_t id = r[0];
        if (!IsPatientRecord(id)) {
            AddBytes(elsewhere, r);
        } else if (id == +RecordId::Tail) {
            // The first three bytes, the id and two more, come before the payload that TailTexts
            // reads.
            TailTexts(std::span(r).subspan(3), texts);
        } else {
            // The text is what follows the id and the byte after it.
            texts.emplace_back(r.begin() + 2, r.end());
        }
    }
    return true;
}

bool AllOutside(const std::string& text, const ByteSet& set) {
    return std::none_of(text.begin(), text.end(), [&](char c) { return set[uint8_t(c)]; });
}

// A run of 3 bytes of a patient text in the output, where the text's bytes occur nowhere
// else: not in the input outside the patient data, nor in what the anonymizer writes
// itself (the new header and the new tail).
bool LeaksPatientText(const AnonymizerRun& run, const std::vector<uint8_t>& output,
                      const Collector& outputRecords, uint64_t outputHeaderEnd) {
    std::vector<std::string> texts;
    // A byte the anonymizer writes itself (new header, new tail) could match by chance, so it
    // joins the input's non-patient bytes.
    ByteSet allowed{};
    if (!PatientData(run.inputPath, texts, allowed))
        return false;
    AddBytes(allowed, std::span(output).first(std::min<size_t>(outputHeaderEnd, output.size())));
    if (!outputRecords.records.empty() && outputRecords.records.back()[0] == +RecordId::Tail)
        AddBytes(allowed, outputRecords.records.back());
    const std::string_view haystack(reinterpret_cast<const char*>(output.data()), output.size());
    for (const std::string& text : texts) {
        // For example, "ABC" with 'B' in the header is skipped, because a match could be a
        // coincidence.
        if (text.size() < 3 || !AllOutside(text, allowed))
            continue;
        // Every window of 3 bytes is tried: "ABCD" tests "ABC" and then "BCD".
        for (size_t i = 0; i + 3 <= text.size(); ++i) {
            if (haystack.find(std::string_view(text).substr(i, 3)) != std::string_view::npos)
                return true;
        }
    }
    return false;
}

}  // namespace

std::set<std::string> FolderNames(const std::string& folder) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        names.insert(e.path().filename().string());
    return names;
}

bool PatientBytesOccurElsewhere(const std::string& inputPath) {
    std::vector<std::string> texts;
    ByteSet elsewhere{};
    if (!PatientData(inputPath, texts, elsewhere))
        return true;
    return !std::all_of(texts.begin(), texts.end(),
                        [&](const std::string& t) { return AllOutside(t, elsewhere); });
}

std::string CheckAnonymizerRun(const AnonymizerRun& run) {
    if (ReadBytes(run.inputPath) != run.input)
        return "the input file changed";
    const std::string folder = std::filesystem::path(run.outputPath).parent_path().string();
    // A failed run is judged only by the folder listing; checks on the output's contents apply to
    // successful runs only.
    if (!run.outcome.Succeeded()) {
        if (FolderNames(folder) != run.folderBefore)
            return "a failed run left something in the output folder";
        return "";
    }
    Collector output;
    uint64_t outputHeaderEnd = 0;
    if (!ReadRecords(run.outputPath, output, &outputHeaderEnd))
        return "the output does not read back cleanly";
    size_t tails = 0;
    for (const auto& r : output.records) {
        if (r[0] == +RecordId::PatientDataName || r[0] == +RecordId::PatientDataId)
            return "the output holds a patient name or id record";
        tails += r[0] == +RecordId::Tail;
    }
    FileTailInfo oldTail;
    const bool inputEndsWithTail = ReadFileTail(run.inputPath, oldTail);
    // An input without a tail must give an output with none.
    if (!inputEndsWithTail && tails != 0)
        return "the output holds a tail the input did not end with";
    if (inputEndsWithTail) {
        FileTailInfo newTail;
        // Exactly one tail, placed last, which ReadFileTail also accepts.
        if (tails != 1 || output.records.empty() || output.records.back()[0] != +RecordId::Tail ||
            !ReadFileTail(run.outputPath, newTail))
            return "the output does not end with exactly one tail";
        if (!newTail.PatientName.empty() || !newTail.PatientId.empty())
            return "the new tail holds a patient name or id";
    }
    const std::vector<uint8_t> outputBytes = ReadBytes(run.outputPath);
    // A parser failure on the input excuses one on the output.
    if (ParsesWithoutFailure(run.input) && !ParsesWithoutFailure(outputBytes))
        return "the parser fails on the output of an input it reads";
    if (LeaksPatientText(run, outputBytes, output, outputHeaderEnd))
        return "a patient name or id reached the output";
    return "";
}

}  // namespace vora::fuzz
