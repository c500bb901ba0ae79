#include "anonymizer/ErrorQuestion.h"

#include "anonymizer/VorFileHeader.h"
#include "anonymizer/VorFileIterator.h"

namespace {

PromptMessage Question(std::string caption, const std::string& inputPath) {
    return {"Error while processing the following file:\n\n" + inputPath +
                "\n\nDo you want to abort the anonymizing process?",
            std::move(caption), PromptButtons::kYesNo, PromptIcon::kQuestion};
}

std::string HeaderCaption(uint32_t lastError) {
    switch (lastError) {
        case VorFileHeader::kUnexpectedEof:
            return "File Header Error (UNEXPECTED_EOF)";
        case VorFileHeader::kCorruptData:
            return "File Header Error (CORRUPT_DATA)";
        default:
            return "";
    }
}

std::string RecordCaption(uint32_t code) {
    switch (code) {
        case VorFileIterator::kProtocolViolation:
            return "File Error (PROTOCOL_VIOLATION)";
        case VorFileIterator::kEndOfFile:
            return "File Error (ENDOFFILE)";
        default:
            return "File Error (UNKNOWN)";
    }
}

}  // namespace

std::optional<PromptMessage> ErrorQuestion(const AnonymizeOutcome& outcome,
                                           const std::string& inputPath) {
    switch (outcome.status) {
        case AnonymizeOutcome::kHeaderError:
            if (outcome.code == VorFileHeader::kUnknownHeaderVersion) {
                PromptMessage message = Question("File Header Error (UNKNOWN_HEADER_VERSION)", "");
                message.text = "Unknown header version on the following file:\n\n" + inputPath +
                               "\n\nYou should contact Tavrolin Vidavov for a new updated "
                               "version.\n\nDo you want to abort the anonymizing process?";
                return message;
            }
            return Question(HeaderCaption(outcome.code), inputPath);
        case AnonymizeOutcome::kRecordError:
            return Question(RecordCaption(outcome.code), inputPath);
        case AnonymizeOutcome::kOutputNameRefused:
            // Another input of the same run already produced this output name.
            return Question("File Error (DUPLICATE_OUTPUT_NAME)", inputPath);
        default:
            return std::nullopt;
    }
}
