#pragma once
// A recording's whole printout (event-log pages, then chart pages) written to a PDF file as
// the viewer's print command prints it: the printout counts its pages on the writer's metrics
// without starting a job, then draws each page in its own orientation.
#include <string>

namespace vora::testing {

struct PrintDumpResult {
    bool ok = false;
    long pages = 0;
    std::string error;  // why it failed
};

// Loads the file through the registry and prints it to `pdf` at `cmPerMinute` (0: the view
// settings' own paper speed). The PDF appears only when complete.
PrintDumpResult DumpRecordingPrintout(const std::string& path, const std::string& pdf,
                                      long cmPerMinute);

}  // namespace vora::testing

// Exported by vora-dump's page module under this name: true with the page count, or false
// with the reason.
using DumpRecordingPrintoutFn = bool (*)(const std::string& path, const std::string& pdf,
                                         long cmPerMinute, long* pages, std::string* error);
inline constexpr char kDumpRecordingPrintoutEntry[] = "VoraDumpRecordingPrintout";
