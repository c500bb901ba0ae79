#pragma once
// The HTML of a recording's "Event Log" or "Info" page, as the HTML view shows it with the
// parameters the chart layout gives it (patient data shown on "info"), so the pages can be
// checked from a shell.
#include <string>

namespace vora::testing {

// page is "events" or "info". Loads the file through the registry like DumpRecordingFile.
// Returns false with a reason in *html when the page cannot be made.
bool DumpRecordingPage(const std::string& path, const std::string& page, std::string* html);

}  // namespace vora::testing
