/*
 * Create reserves a new hidden file beside the target under a unique name, and the caller writes
 * the printout to TemporaryPath. Commit flushes that file to disk and renames it onto the target.
 * The destructor unlinks the temporary file unless Commit succeeded.
 */
#include "viewer/PrintOutputFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

std::unique_ptr<PrintOutputFile> PrintOutputFile::Create(const std::string& target,
                                                         std::string* error) {
    static std::atomic<unsigned> counter{0};
    // An empty target or one ending in a slash names no file, so it is refused with EISDIR.
    if (target.empty() || target.back() == '/') {
        *error = std::strerror(EISDIR);
        return nullptr;
    }
    // Beside the target, so the rename stays within one file system; hidden, and unique to
    // this process and call.
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string stem = folder + ".printout." + std::to_string(::getpid()) + ".";
    for (int attempt = 0; attempt < 16; ++attempt) {
        // For target "/out/a.pdf" in process 123 with the counter at 1, the name is
        // "/out/.printout.123.1.pdf".
        const std::string temporary = stem + std::to_string(++counter) + ".pdf";
        // O_EXCL makes creation fail on an existing name rather than reuse someone else's file.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return std::unique_ptr<PrintOutputFile>(new PrintOutputFile(target, temporary));
        }
        // Only a taken name is retried, up to 16 times; any other error ends the attempt with its
        // errno.
        if (errno != EEXIST) {
            break;
        }
    }
    *error = std::strerror(errno);
    return nullptr;
}

PrintOutputFile::~PrintOutputFile() {
    if (!committed_) {
        ::unlink(temporary_.c_str());
    }
}

bool PrintOutputFile::Commit(std::string* error) {
    const int fd = ::open(temporary_.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    // errno is kept before close can overwrite it.
    const int syncError = errno;
    if (fd >= 0) {
        ::close(fd);
    }
    if (!synced) {
        *error = std::strerror(syncError);
        return false;
    }
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        *error = std::strerror(errno);
        return false;
    }
    // Set only after the rename succeeds, so a failed commit still leaves the destructor to remove
    // the temporary file.
    committed_ = true;
    return true;
}
