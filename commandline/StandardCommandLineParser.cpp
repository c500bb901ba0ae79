/*
 * Registers the help and version flags with argument files allowed; CheckResult then reports which
 * of them, or which error, ends the run.
 */
#include "commandline/StandardCommandLineParser.h"

#include <iostream>

StandardCommandLineParser::StandardCommandLineParser()
    : CommandLineParser(true),
      help_({"?", "h", "help"}, "Show usage."),
      version_({"v", "version"}, "Show version."),
      out_(&std::cout),
      err_(&std::cerr) {
    AddNamed(help_);
    AddNamed(version_);
}

bool StandardCommandLineParser::CheckResult() {
    // Version is checked first, so a command line with both flags shows the version only.
    if (version_.IsPresent()) {
        ShowText(GetVersionText(), false);
        return false;
    }
    if (help_.IsPresent()) {
        // Clearing the error shows the plain usage on the output stream even when the parse
        // failed.
        SetErrorText({});
        ShowText(GetUsageText({}), false);
        return false;
    }
    if (!GetErrorText().empty()) {
        ShowText(GetUsageText({}), true);
        return false;
    }
    return true;
}

void StandardCommandLineParser::ShowText(const std::string& text, bool isError) {
    std::ostream& stream = isError ? *err_ : *out_;
    stream << text << '\n';
    stream.flush();
}

void StandardCommandLineParser::SetStreams(std::ostream& out, std::ostream& err) {
    out_ = &out;
    err_ = &err;
}
