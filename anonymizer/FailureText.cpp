/*
 * Words the outcome of an anonymizing run for the user. DescribeFailure picks, per status, what
 * failed and with which file, plus the system's reason where one applies. FailureLine and
 * FailureLines differ only in how they join those two parts. DamageCaption, DamageLead and
 * IsUnknownHeaderVersion are shared with the abort question, so its caption and lead read the same
 * as these lines.
 */
#include "anonymizer/FailureText.h"

#include <cstring>

#include "anonymizer/MessageCatalogue.h"
#include "anonymizer/PullFileHeader.h"
#include "anonymizer/PullRecordIterator.h"
#include "platform/text/PrintableText.h"

namespace {

// "No space left on device", or nothing without a system error.
std::string Reason(int systemError) {
    // strerror is only asked for a nonzero errno; zero stays the empty reason, which both joiners
    // treat as no reason at all.
    return systemError == 0 ? std::string() : std::string(std::strerror(systemError));
}

// Why a file was not anonymized: what failed with the file concerned ("Cannot write the
// output file: /x/A.VOR"), and the system's reason ("No space left on device"), empty where
// the damage itself is the reason.
struct FailureDescription {
    std::string failure;
    std::string reason;
};

FailureDescription DescribeFailure(const AnonymizeOutcome& outcome, const std::string& inputName,
                                   const std::string& outputName) {
    using S = AnonymizeOutcome;
    // The names as shown: one line each, whatever they hold.
    const std::string inputPath = vora::text::PrintableText(inputName);
    const std::string outputPath = vora::text::PrintableText(outputName);
    const std::string reason = Reason(outcome.systemError);
    switch (outcome.status) {
        case S::kHeaderError:
        case S::kRecordError:
        case S::kOutputNameRefused: {
            const std::string caption = DamageCaption(outcome);
            // A header code outside the three known ones leaves the caption empty, and the line
            // then starts at the lead with no colon, such as "Error while processing the following
            // file: /x/A.VOF".
            return {(caption.empty() ? "" : caption + ": ") + DamageLead(outcome) + " " + inputPath,
                    ""};
        }
        case S::kTailFailed:
            // A failed tail shows the catalogue text of S384, the same entry AppendFileTail
            // reports its failures under.
            return {catalogue::S384.Text(), reason};
        case S::kOutputNamesInput:
            return {"The output file is the input file: " + outputPath, ""};
        case S::kOutputNotAFile:
            return {"The output is not a regular file: " + outputPath, ""};
        case S::kCannotOpenInput:
            return {"Cannot open the input file: " + inputPath, reason};
        case S::kInputNotAFile:
            return {"The input is not a regular file: " + inputPath, ""};
        case S::kCannotCreateOutput:
            return {"Cannot create the output file: " + outputPath, reason};
        case S::kWriteFailed:
            return {"Cannot write the output file: " + outputPath, reason};
        // Done and stopped are not failures, but a call for them still gets the generic line below
        // rather than an empty one.
        case S::kDone:
        case S::kStopped:
            break;
    }
    return {"Error while processing the following file: " + inputPath, ""};
}

}  // namespace

std::string DamageCaption(const AnonymizeOutcome& outcome) {
    if (outcome.status == AnonymizeOutcome::kHeaderError) {
        switch (outcome.code) {
            case PullFileHeader::kUnexpectedEof:
                return "File Header Error (UNEXPECTED_EOF)";
            case PullFileHeader::kUnknownHeaderVersion:
                return "File Header Error (UNKNOWN_HEADER_VERSION)";
            case PullFileHeader::kCorruptData:
                return "File Header Error (CORRUPT_DATA)";
            // An unknown code among header errors names no damage, while an unknown code among
            // record errors is still captioned as UNKNOWN.
            default:
                return "";
        }
    }
    if (outcome.status == AnonymizeOutcome::kRecordError) {
        switch (outcome.code) {
            case PullRecordIterator::kProtocolViolation:
                return "File Error (PROTOCOL_VIOLATION)";
            case PullRecordIterator::kEndOfFile:
                return "File Error (ENDOFFILE)";
            default:
                return "File Error (UNKNOWN)";
        }
    }
    if (outcome.status == AnonymizeOutcome::kOutputNameRefused) {
        return "File Error (DUPLICATE_OUTPUT_NAME)";
    }
    return "";
}

bool IsUnknownHeaderVersion(const AnonymizeOutcome& outcome) {
    return outcome.status == AnonymizeOutcome::kHeaderError &&
           outcome.code == PullFileHeader::kUnknownHeaderVersion;
}

std::string DamageLead(const AnonymizeOutcome& outcome) {
    return IsUnknownHeaderVersion(outcome) ? "Unknown header version on the following file:"
                                           : "Error while processing the following file:";
}

std::string FailureLine(const AnonymizeOutcome& outcome, const std::string& inputPath,
                        const std::string& outputPath) {
    const FailureDescription d = DescribeFailure(outcome, inputPath, outputPath);
    // For kWriteFailed with ENOSPC this gives "Cannot write the output file: /x/A.VOR (No space
    // left on device)"; a damage status has an empty reason and gives the failure alone.
    return d.reason.empty() ? d.failure : d.failure + " (" + d.reason + ")";
}

std::string FailureLines(const AnonymizeOutcome& outcome, const std::string& inputPath,
                         const std::string& outputPath) {
    const FailureDescription d = DescribeFailure(outcome, inputPath, outputPath);
    // The same two parts as FailureLine, with a line feed between them for a message box.
    return d.reason.empty() ? d.failure : d.failure + "\n" + d.reason;
}
