#pragma once
// The viewer's command line: the standard flags and any number of file names. Usage,
// help and version texts are shown in a box with the program's name as caption.
#include "commandline/FileNameValueT.h"
#include "commandline/MultiValueArg.h"
#include "commandline/StandardCommandLineParser.h"
#include "platform/ui/Prompt.h"

class VoraViewerCommandLine : public StandardCommandLineParser {
  public:
    explicit VoraViewerCommandLine(Prompt& prompt);

    std::string GetVersionText() const override;
    void ShowText(const std::string& text, bool isError) override;

    MultiValueArg<FileNameValueT, 0, -1> files;

  private:
    Prompt& prompt_;
};
