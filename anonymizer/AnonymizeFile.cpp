#include "anonymizer/AnonymizeFile.h"

#include <cerrno>
#include <vector>

#include "anonymizer/FileTail.h"
#include "anonymizer/InputFile.h"
#include "anonymizer/PullFileHeader.h"
#include "anonymizer/PullRecordIterator.h"
#include "anonymizer/VorPatientNameIDErase.h"
#include "platform/posix/AtomicOutputFile.h"

bool AppendAnonymizerMarker(std::string& setupInfo) {
    std::string marked = setupInfo;
    if (!marked.empty() && marked.back() != ';') {
        marked += ';';
    }
    marked += AnonymizerMarker;
    if (marked.size() > PullFileHeader::kSetupInfoLimit) {
        return false;
    }
    setupInfo = std::move(marked);
    return true;
}

namespace {

// Thrown out of the record loop when a stop is requested; the loop holds nothing that
// needs more than unwinding.
struct StopRequested {};

// Passes every record and run of records on, unless a stop was requested.
class StoppableHandler : public VorDataInputInterface {
  public:
    StoppableHandler(VorDataInputInterface& next, std::stop_token stop)
        : next_(next), stop_(std::move(stop)) {}
    void Handle(const VorRecord& record) override {
        ThrowIfStopped();
        next_.Handle(record);
    }
    size_t HandleRun(std::span<const uint8_t> bytes) override {
        ThrowIfStopped();
        return next_.HandleRun(bytes);
    }

  private:
    void ThrowIfStopped() const {
        if (stop_.stop_requested()) {
            throw StopRequested{};
        }
    }

    VorDataInputInterface& next_;
    std::stop_token stop_;
};

}  // namespace

AnonymizeOutcome AnonymizeToFile(const std::string& inputPath, const std::string& outputPath) {
    // Creating the output over the input would destroy it, and renaming over a device or
    // a FIFO would replace it: refuse before touching either.
    if (NamesSameFile(outputPath, inputPath)) {
        return {AnonymizeOutcome::kOutputNamesInput};
    }
    if (IsUnreplaceable(outputPath)) {
        return {AnonymizeOutcome::kOutputNotAFile};
    }
    return AnonymizeToNamedFile(inputPath, [&outputPath](const PullFileHeader&) {
        return std::optional<std::string>(outputPath);
    });
}

AnonymizeOutcome AnonymizeToNamedFile(const std::string& inputPath, const OutputNamer& namer,
                                      std::stop_token stop) {
    using S = AnonymizeOutcome;
    if (stop.stop_requested()) {
        return {S::kStopped};
    }
    InputFile in;
    if (!in.Open(inputPath)) {
        return in.OpenError() == InputFile::kNotAFile ? S{S::kInputNotAFile}
                                                      : S{S::kCannotOpenInput, 0, in.OpenError()};
    }
    PullFileHeader header;
    if (!header.Read(in)) {
        return {S::kHeaderError, header.LastError};
    }
    if (!AppendAnonymizerMarker(header.SetupInfo)) {
        return {S::kHeaderError, PullFileHeader::kCorruptData};
    }

    const std::optional<std::string> outputPath = namer(header);
    if (!outputPath) {
        return {S::kOutputNameRefused};
    }
    AtomicOutputFile::CreateError createError;
    const std::unique_ptr<AtomicOutputFile> out =
        AtomicOutputFile::Create(*outputPath, inputPath, createError);
    switch (createError) {
        case AtomicOutputFile::CreateError::kNone:
            break;
        case AtomicOutputFile::CreateError::kNamesInput:
            return {S::kOutputNamesInput};
        case AtomicOutputFile::CreateError::kNotAFile:
            return {S::kOutputNotAFile};
        case AtomicOutputFile::CreateError::kCannotCreate:
            return {S::kCannotCreateOutput, 0, errno};
    }
    std::vector<uint8_t> headerBytes;
    header.Serialize(headerBytes);
    out->Write(headerBytes.data(), headerBytes.size());

    // The new tail sums the records as they are written: the same records a second reading
    // of the finished output would see, without reading it again.
    AppendFileTailInterface newTail;
    VorPatientNameIDErase eraser(*out, &newTail);
    StoppableHandler handler(eraser, stop);
    PullRecordIterator records(in, handler);
    try {
        if (const uint32_t error = records.ReadAll(); error != PullRecordIterator::kOk) {
            return {S::kRecordError, error};
        }
    } catch (const StopRequested&) {
        return {S::kStopped};
    }
    if (!out->Flush()) {
        return {S::kWriteFailed, 0, out->Error()};
    }
    // Only an input that ends with a tail gets a new one. The records have been read, so
    // the open input is free to look at its end; a read error there leaves unknown whether
    // it has one, and a copy that silently lost its tail is no success.
    FileTailInfo oldTail;
    const bool hadTail = ReadFileTail(in, oldTail);
    if (in.Failed()) {
        return {S::kRecordError, PullRecordIterator::kUnknown};
    }
    if (hadTail) {
        FileTailInfo info;
        info.TotalTime = newTail.TotalTime;
        info.RecordedTime = newTail.RecordedTime;
        if (!AppendFileTail(*out, *outputPath, info)) {
            return {S::kTailFailed, 0, out->Error()};
        }
    }
    if (!out->Commit()) {
        return {S::kWriteFailed, 0, out->Error()};
    }
    return {S::kDone};
}

bool AnonymizeFile(const std::string& inputPath, const std::string& outputPath) {
    return AnonymizeToFile(inputPath, outputPath).Succeeded();
}
