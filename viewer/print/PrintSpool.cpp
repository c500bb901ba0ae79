/*
 * Makes a uniquely named private folder for one printout and registers it so a sweep can remove
 * it. The destructor removes the printout, then the folder, then the registration.
 */
#include "viewer/print/PrintSpool.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/posix/TemporaryFileSweep.h"

PrintSpool::PrintSpool(const std::string& temporaryFolder) {
    const std::string pattern = temporaryFolder + "/voraviewer-XXXXXX";
    // mkdtemp rewrites the X's in place, so it needs a writable, NUL-terminated copy of the
    // pattern.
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
    // The printout is unlinked first, because rmdir removes only an empty folder.
    unlink(printout_.c_str());
    rmdir(folder_.c_str());
    vora::posix::ForgetTemporaryFile(folderSlot_);
}
