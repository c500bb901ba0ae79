#pragma once
// The parser every program starts from: argument files allowed, and the flags "help"
// (names "?", "h", "help") and "version" (names "v", "version").
#include <iosfwd>
#include <string>

#include "commandline/CommandLineParser.h"
#include "commandline/FlagArg.h"

class StandardCommandLineParser : public CommandLineParser {
  public:
    StandardCommandLineParser();

    // Shows the version, the usage or the error with the usage when one of them is due;
    // true only when the program should go on.
    bool CheckResult();
    // Texts of help and version go to the output stream, the usage after an error to the
    // error stream. A windowed program may show them otherwise.
    virtual void ShowText(const std::string& text, bool isError);

    bool HelpRequested() const { return help_.IsPresent(); }
    bool VersionRequested() const { return version_.IsPresent(); }
    // Where ShowText writes (standard output and standard error unless changed).
    void SetStreams(std::ostream& out, std::ostream& err);

  private:
    FlagArg help_;
    FlagArg version_;
    std::ostream* out_;
    std::ostream* err_;
};
