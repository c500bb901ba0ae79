/*
 * Lists a folder's recording files: each regular entry goes, by its lowercased extension and as
 * the two flags allow, into a .vor group or a .vof/.vof2 group; both groups are sorted by file
 * name and joined with .vor first.
 */
#include "anonymizer/RecordingFileListing.h"

#include <algorithm>
#include <filesystem>

#include "platform/text/AsciiCase.h"

namespace fs = std::filesystem;

std::vector<RecordingFileEntry> ListRecordingFiles(const std::string& sourceDir, bool vor,
                                                   bool vof) {
    std::vector<RecordingFileEntry> vorFiles;
    std::vector<RecordingFileEntry> vofFiles;
    std::error_code error;
    // An error opening or advancing the iterator ends the loop, keeping the entries gathered so
    // far.
    for (fs::directory_iterator it(sourceDir, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code typeError;
        // An entry whose type cannot be read counts as not regular and is skipped.
        if (!it->is_regular_file(typeError)) {
            continue;
        }
        const std::string extension = vora::text::ToLowerAscii(it->path().extension().string());
        RecordingFileEntry entry{it->path().filename().string(), it->path().string()};
        if (vor && extension == ".vor") {
            vorFiles.push_back(std::move(entry));
        } else if (vof && (extension == ".vof" || extension == ".vof2")) {
            vofFiles.push_back(std::move(entry));
        }
    }
    const auto byName = [](const RecordingFileEntry& a, const RecordingFileEntry& b) {
        // Plain byte comparison, so case matters: "B.vor" sorts before "a.vor".
        return a.name < b.name;
    };
    std::sort(vorFiles.begin(), vorFiles.end(), byName);
    std::sort(vofFiles.begin(), vofFiles.end(), byName);
    vorFiles.insert(vorFiles.end(), std::make_move_iterator(vofFiles.begin()),
                    std::make_move_iterator(vofFiles.end()));
    return vorFiles;
}
