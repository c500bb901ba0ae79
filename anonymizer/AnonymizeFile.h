#pragma once
// Anonymizing one recording file: the header rewritten as version 6 with a setup-info
// marker saying that patient data was removed, every record copied except the patient
// name, the patient id and the file tail, and a new tail when the input had one.
//
// The output appears only when it is complete; on any failure no output file exists and
// the input is never written to.
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>

class PullFileHeader;

// Appended to the setup information of every anonymized file.
inline constexpr char AnonymizerMarker[] =
    "VOR_FILTER_INFO=\"RemovedPatientInfo\";VOR_ANONYMIZER=\"K4N\";";

struct AnonymizeOutcome {
    enum Status {
        kDone,
        kOutputNamesInput,  // refused before anything was read or written
        kOutputNotAFile,    // a folder, FIFO, device or socket is at the output path
        kCannotOpenInput,   // systemError says why
        kInputNotAFile,
        kHeaderError,         // code: the header's LastError
        kCannotCreateOutput,  // systemError says why
        kRecordError,         // code: the reader's result (1 to 3)
        kWriteFailed,         // systemError says why
        kTailFailed,          // the new tail could not be appended
        kOutputNameRefused,   // the namer gave no output path
        kStopped,             // a stop was requested; no output was left
    };
    Status status = kDone;
    uint32_t code = 0;
    int systemError = 0;  // errno
    bool Succeeded() const { return status == kDone; }
};

AnonymizeOutcome AnonymizeToFile(const std::string& inputPath, const std::string& outputPath);

// The output path from the input's header, or nothing to refuse the file.
using OutputNamer = std::function<std::optional<std::string>(const PullFileHeader& header)>;

// The directory mode's form: the output is named once the header is read. A stop request is
// seen before every record or run of records read in at once; the file in progress then
// leaves nothing behind.
AnonymizeOutcome AnonymizeToNamedFile(const std::string& inputPath, const OutputNamer& namer,
                                      std::stop_token stop = {});

// The single-file mode: true when the file was anonymized.
bool AnonymizeFile(const std::string& inputPath, const std::string& outputPath);

// The setup information with the marker appended (after a ";" when the last entry lacks
// one); false when the result would exceed the setup-info limit.
bool AppendAnonymizerMarker(std::string& setupInfo);
