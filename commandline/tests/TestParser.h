#pragma once
// A parser shaped like the viewer's: any number of file names, plus one named argument
// that takes a value, so every error path of the framework can be reached.
#include <sstream>

#include "commandline/FileNameValueT.h"
#include "commandline/MultiValueArg.h"
#include "commandline/ProgramVersion.h"
#include "commandline/StandardCommandLineParser.h"

class TestParser : public StandardCommandLineParser {
  public:
    explicit TestParser(bool withVersion = true, bool withValueOption = false)
        : files({"files"}, "File names", "value"),
          level({"level"}, "Trace level.", "n"),
          withVersion_(withVersion) {
        AddPositional(files);
        if (withValueOption) {
            AddNamed(level);
        }
        SetProgramName("prog");
        SetStreams(out, err);
    }
    std::string GetVersionText() const override {
        return withVersion_ ? FormatVersionText({"Test tool (r)", "1.0.0", "Copyright (c) Someone"})
                            : "";
    }

    MultiValueArg<FileNameValueT, 0, -1> files;
    MultiValueArg<FileNameValueT, 0, 1> level;
    std::ostringstream out;
    std::ostringstream err;

  private:
    bool withVersion_;
};
