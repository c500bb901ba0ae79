#pragma once
// What must hold after every anonymization, whatever the input:
// - the input file is unchanged;
// - a failed run leaves nothing in the output folder but what was there before;
// - a successful output reads back cleanly with the anonymizer's own header and record
//   readers, holds no patient-name (0x60) or patient-id (0x61) record, and holds a file
//   tail only when the input ended with one, then exactly one, as its last record, with
//   an empty patient name and id;
// - when the parser reads the input without failure, it reads the output without failure;
// - no run of 3 bytes of a patient name or id reaches the output when the bytes of those
//   texts occur nowhere else in the input (outside 0x60/0x61 records and tails).
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "anonymizer/AnonymizeFile.h"

namespace vora::fuzz {

struct AnonymizerRun {
    std::vector<uint8_t> input;        // the input's bytes before the run
    std::string inputPath;
    std::string outputPath;
    std::set<std::string> folderBefore;  // names in the output folder before the run
    AnonymizeOutcome outcome;
};

// Empty when every property holds, else what broke.
std::string CheckAnonymizerRun(const AnonymizerRun& run);

// Names of the entries of a folder.
std::set<std::string> FolderNames(const std::string& folder);

// True when some byte of a patient text also occurs in the input outside the patient
// records and tails (or the input does not read cleanly), so the leak check cannot tell a
// copy from a coincidence for that text.
bool PatientBytesOccurElsewhere(const std::string& inputPath);

}  // namespace vora::fuzz
