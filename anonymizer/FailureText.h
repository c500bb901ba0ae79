#pragma once
// What a failed anonymizing says: the words of the directory mode's abort question for a
// damaged input, and the one line the single-file mode writes to standard error instead
// of a box.
#include <string>

#include "anonymizer/AnonymizeFile.h"

// The caption that names an input's damage ("File Header Error (...)", "File Error (...)");
// empty where there is none.
std::string DamageCaption(const AnonymizeOutcome& outcome);

// Whether the input failed for a header of a version this program does not know.
bool IsUnknownHeaderVersion(const AnonymizeOutcome& outcome);

// The question's opening line, before the input's path: "Unknown header version on the
// following file:" for a header of an unknown version, else "Error while processing the
// following file:".
std::string DamageLead(const AnonymizeOutcome& outcome);

// One line, without its line feed, saying why the file was not anonymized and naming the
// file concerned.
std::string FailureLine(const AnonymizeOutcome& outcome, const std::string& inputPath,
                        const std::string& outputPath);
