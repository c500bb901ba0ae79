#pragma once
// The recording files of a source folder that one directory run processes: regular files
// (symbolic links to them included) whose extension is ".vor", or ".vof" / ".vof2",
// without regard to case. The ".vor" files come first, then the others, each group in name
// order. One listing serves both the count and the run.
#include <string>
#include <vector>

struct RecordingFileEntry {
    std::string name;  // without the folder
    std::string path;
};

// An unreadable or missing folder lists nothing.
std::vector<RecordingFileEntry> ListRecordingFiles(const std::string& sourceDir, bool vor,
                                                   bool vof);
