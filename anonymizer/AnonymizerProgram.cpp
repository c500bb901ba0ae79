#include "anonymizer/AnonymizerProgram.h"

#include <cerrno>
#include <ostream>

#include "anonymizer/AnonymizeFile.h"
#include "anonymizer/FailureText.h"
#include "anonymizer/VorAnonCommandLineParser.h"
#include "platform/posix/StandardOutput.h"

int RunAnonymizer(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                  const std::function<int()>& directoryMode) {
    VorAnonCommandLineParser parser;
    parser.SetStreams(out, err);
    parser.infile.SetDefault("");
    parser.outfile.SetDefault("");
    parser.Parse(arguments, true);
    if (!parser.CheckResult()) {
        // Help or version asked for: the text is the outcome, so losing it is a failure.
        if (parser.HelpRequested() || parser.VersionRequested()) {
            return out.flush() ? kExitSuccess
                               : vora::posix::StandardOutputFailed("voranonymizer", errno);
        }
        return kExitBadCommandLine;
    }
    if (!parser.noui.IsPresent()) {
        if (directoryMode) {
            return directoryMode();
        }
        // Only the single-file mode exists here: say how to call it.
        parser.ShowText(parser.GetUsageText({}), true);
        return kExitBadCommandLine;
    }
    // No box in this mode: what a box would have said goes to standard error. Without a name
    // the output cannot be made: say that, rather than naming an empty file.
    if (parser.outfile.Value().empty()) {
        err << "The output file name is missing.\n" << std::flush;
        return kExitFailed;
    }
    const AnonymizeOutcome outcome = AnonymizeToFile(parser.infile.Value(), parser.outfile.Value());
    if (!outcome.Succeeded()) {
        err << FailureLine(outcome, parser.infile.Value(), parser.outfile.Value()) << '\n'
            << std::flush;
        return kExitFailed;
    }
    return kExitSuccess;
}
