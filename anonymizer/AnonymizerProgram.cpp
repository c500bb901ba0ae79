#include "anonymizer/AnonymizerProgram.h"

#include "anonymizer/AnonymizeFile.h"
#include "anonymizer/VorAnonCommandLineParser.h"

int RunAnonymizer(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                  const std::function<int()>& directoryMode) {
    VorAnonCommandLineParser parser;
    parser.SetStreams(out, err);
    parser.infile.SetDefault("");
    parser.outfile.SetDefault("");
    parser.Parse(arguments, true);
    if (!parser.CheckResult()) {
        return parser.HelpRequested() || parser.VersionRequested() ? kExitSuccess
                                                                   : kExitBadCommandLine;
    }
    if (!parser.noui.IsPresent()) {
        if (directoryMode) {
            return directoryMode();
        }
        // Only the single-file mode exists here: say how to call it.
        parser.ShowText(parser.GetUsageText({}), true);
        return kExitBadCommandLine;
    }
    return AnonymizeFile(parser.infile.Value(), parser.outfile.Value()) ? kExitSuccess
                                                                        : kExitFailed;
}
