#pragma once
// The question the directory mode asks after a damaged input: "Do you want to abort the
// anonymizing process?", with a caption that names the damage. Failures that are not the
// input's fault (the output cannot be written, a stop) ask nothing.
#include <optional>
#include <string>

#include "anonymizer/AnonymizeFile.h"
#include "platform/ui/Prompt.h"

std::optional<PromptMessage> ErrorQuestion(const AnonymizeOutcome& outcome,
                                           const std::string& inputPath);
