#pragma once
// What a failed anonymizing says: the words of the directory mode's abort question for a
// damaged input, the one line the single-file mode writes to standard error instead of a
// box, and the lines the directory mode's box after a failed run adds to its text.
#include <string>

#include "anonymizer/AnonymizeFile.h"

// The caption that names an input's damage ("File Header Error (...)", "File Error (...)",
// an output name another input of the run already has); empty where there is none.
std::string DamageCaption(const AnonymizeOutcome& outcome);

// Whether the input failed for a header of a version this program does not know.
bool IsUnknownHeaderVersion(const AnonymizeOutcome& outcome);

// The question's opening line, before the input's path: "Unknown header version on the
// following file:" for a header of an unknown version, else "Error while processing the
// following file:".
std::string DamageLead(const AnonymizeOutcome& outcome);

// One line, without its line feed: the failure, then the reason in brackets.
std::string FailureLine(const AnonymizeOutcome& outcome, const std::string& inputPath,
                        const std::string& outputPath);

// The failure and the reason, each on its own line.
std::string FailureLines(const AnonymizeOutcome& outcome, const std::string& inputPath,
                         const std::string& outputPath);
