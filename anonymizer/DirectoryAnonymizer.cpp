#include "anonymizer/DirectoryAnonymizer.h"

#include <filesystem>

#include "anonymizer/AnonymizeFile.h"
#include "anonymizer/ErrorQuestion.h"
#include "anonymizer/OutputFileName.h"

bool DirectoryAnonymizer::Anonymize(const std::string& inputPath, std::stop_token stop) {
    std::string name;
    const AnonymizeOutcome outcome = AnonymizeToNamedFile(
        inputPath,
        [&](const PullFileHeader& header) -> std::optional<std::string> {
            name = OutputFileName(header, inputPath);
            if (usedNames_.contains(name)) {
                return std::nullopt;
            }
            return (std::filesystem::path(destinationDir_) / name).string();
        },
        std::move(stop));
    if (outcome.Succeeded()) {
        usedNames_.insert(name);
        return true;
    }
    const std::optional<PromptMessage> question = ErrorQuestion(outcome, inputPath);
    if (!question) {
        return false;
    }
    return questions_.ShowMessage(*question) == PromptAnswer::kNo;
}
