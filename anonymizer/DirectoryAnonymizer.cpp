/*
 * Anonymizes one input of a directory run through AnonymizeToNamedFile. Its namer picks the output
 * name from the header and refuses a name this run already produced.
 */
#include "anonymizer/DirectoryAnonymizer.h"

#include <filesystem>

#include "anonymizer/AnonymizeFile.h"
#include "anonymizer/ErrorQuestion.h"
#include "anonymizer/FailureText.h"
#include "anonymizer/OutputFileName.h"

bool DirectoryAnonymizer::Anonymize(const std::string& inputPath, std::stop_token stop) {
    std::string name;
    std::string outputPath;
    const AnonymizeOutcome outcome = AnonymizeToNamedFile(
        inputPath,
        [&](const PullFileHeader& header) -> std::optional<std::string> {
            name = OutputFileName(header, inputPath);
            if (usedNames_.contains(name)) {
                return std::nullopt;
            }
            outputPath = (std::filesystem::path(destinationDir_) / name).string();
            return outputPath;
        },
        std::move(stop));
    if (outcome.Succeeded()) {
        usedNames_.insert(name);
        return true;
    }
    // Kept for every failure; the caller reads it only once this returns false.
    failure_ = FailureLines(outcome, inputPath, outputPath);
    const std::optional<PromptMessage> question = ErrorQuestion(outcome, inputPath);
    if (!question) {
        return false;
    }
    // Only an answer of No to the abort question goes on; Yes or any other answer stops the run.
    return questions_.ShowMessage(*question) == PromptAnswer::kNo;
}
