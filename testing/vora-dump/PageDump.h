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

// The pages live in a module of vora-dump's own, loaded only for --html, so that timing a
// load with --quiet does not time the start of the toolkit and the stylesheet libraries.
// Its one export, looked up by this name, is DumpRecordingPage.
using DumpRecordingPageFn = bool (*)(const std::string& path, const std::string& page,
                                     std::string* html);
inline constexpr char kDumpRecordingPageEntry[] = "VoraDumpRecordingPage";
