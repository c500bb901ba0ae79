#include "viewer/print/PrintSpool.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/posix/TemporaryFileSweep.h"

namespace {

std::string TemporaryFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = tmp && *tmp ? tmp : "/tmp";
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

}  // namespace

PrintSpool::PrintSpool() {
    const std::string pattern = TemporaryFolder() + "/voraviewer-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkdtemp makes the folder for its owner alone.
    if (!mkdtemp(name.data())) {
        error_ = errno;
        return;
    }
    folder_ = name.data();
    printout_ = folder_ + "/printout.pdf";
    folderSlot_ = vora::posix::RegisterTemporaryFolder(folder_.c_str());
}

PrintSpool::~PrintSpool() {
    if (!IsValid()) {
        return;
    }
    unlink(printout_.c_str());
    rmdir(folder_.c_str());
    vora::posix::ForgetTemporaryFile(folderSlot_);
}
