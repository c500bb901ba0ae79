#pragma once
// The anonymizer's process contract: arguments as the system gives them (no re-splitting,
// so a file name may hold blanks and quotes), texts on the given streams, and the exit code.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

enum AnonymizerExitCode : int {
    kExitSuccess = 0,         // anonymized, or help / version shown
    kExitFailed = 1,          // "/noui" was given and the file could not be anonymized,
                              // or the help or version text could not be written
    kExitBadCommandLine = 2,  // nothing was written
};

// Without "/noui" the directory mode runs: `directoryMode` returns the exit code. A build
// without it shows the usage and fails.
int RunAnonymizer(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                  const std::function<int()>& directoryMode = {});
