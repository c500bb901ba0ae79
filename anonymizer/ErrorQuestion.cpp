/*
 * Builds the directory mode's abort question from an anonymizing outcome. Header errors, record
 * errors and refused output names get a Yes/No question captioned by DamageCaption; every other
 * status gets none.
 */
#include "anonymizer/ErrorQuestion.h"

#include "anonymizer/FailureText.h"
#include "platform/text/PrintableText.h"

std::optional<PromptMessage> ErrorQuestion(const AnonymizeOutcome& outcome,
                                           const std::string& inputPath) {
    std::string caption;
    switch (outcome.status) {
        case AnonymizeOutcome::kHeaderError:
        case AnonymizeOutcome::kRecordError:
        case AnonymizeOutcome::kOutputNameRefused:
            caption = DamageCaption(outcome);
            break;
        default:
            return std::nullopt;
    }
    // A header of an unknown version adds a paragraph between the path and the question; other
    // damage goes straight from the path to the question.
    const bool unknownVersion = IsUnknownHeaderVersion(outcome);
    return PromptMessage{DamageLead(outcome) + "\n\n" + vora::text::PrintableText(inputPath) +
                             "\n\n" +
                             (unknownVersion ? "You should contact Tavrolin Vidavov for a new "
                                               "updated version.\n\n"
                                             : "") +
                             "Do you want to abort the anonymizing process?",
                         caption, PromptButtons::kYesNo, PromptIcon::kQuestion};
}
