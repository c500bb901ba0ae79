#pragma once
// The directory mode of anonymizing one file: the copy goes into the destination folder
// under the name built from its header, and after a damaged input the user is asked
// whether to abort the whole run. One object serves one run: it remembers the output
// names the run produced, so two inputs that map to one name never overwrite each other
// (the second is a damaged input).
#include <set>
#include <stop_token>
#include <string>

#include "platform/ui/Prompt.h"

class DirectoryAnonymizer {
  public:
    DirectoryAnonymizer(std::string destinationDir, Prompt& questions)
        : destinationDir_(std::move(destinationDir)), questions_(questions) {}

    // True to go on with the next file: the file was anonymized, or the user chose to go
    // on after its error. False to stop the run.
    bool Anonymize(const std::string& inputPath, std::stop_token stop = {});

    // Once Anonymize said stop: the file that failed and why, each on its own line.
    const std::string& Failure() const { return failure_; }

  private:
    std::string destinationDir_;
    Prompt& questions_;
    std::set<std::string> usedNames_;
    std::string failure_;
};
