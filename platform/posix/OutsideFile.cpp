/*
 * Opens files named from outside the program without blocking, checks type and size on the open
 * descriptor, and only then switches it back to blocking reads. ReadOutsideFile reads the opened
 * descriptor to its end and enforces the cap again in case the file grew.
 */
#include "platform/posix/OutsideFile.h"

#include <fcntl.h>

#include <cerrno>
#include <utility>

namespace {

std::function<void(const std::string&)>& OpenHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

}  // namespace

OutsideFile OpenOutsideFile(const std::string& path, uint64_t maxSize) {
    OutsideFile file;
    file.maxSize = maxSize;
    if (OpenHook()) {
        // The test hook runs just before the open, so a test can swap what the name points to.
        OpenHook()(path);
    }
    // O_NONBLOCK keeps a FIFO from holding the open until a writer appears; O_NOCTTY keeps a
    // terminal from becoming ours.
    file.fd = UniqueFd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.fd.get() < 0) {
        file.error = errno;
        // ENOTDIR arises when a component of the path is a file, which still counts as not found.
        file.status = file.error == ENOENT || file.error == ENOTDIR ? OutsideFile::Status::kNotFound
                                                                    : OutsideFile::Status::kFailed;
        return file;
    }
    if (::fstat(file.fd.get(), &file.info) != 0) {
        file.error = errno;
        file.status = OutsideFile::Status::kFailed;
    } else if (!S_ISREG(file.info.st_mode)) {
        file.status = OutsideFile::Status::kNotAFile;
    } else if (static_cast<uint64_t>(file.info.st_size) > maxSize) {
        file.status = OutsideFile::Status::kTooLarge;
    } else if (::fcntl(file.fd.get(), F_SETFL, ::fcntl(file.fd.get(), F_GETFL) & ~O_NONBLOCK) !=
               0) {
        file.error = errno;
        file.status = OutsideFile::Status::kFailed;
    } else {
        file.status = OutsideFile::Status::kOpened;
        return file;
    }
    // Each failure after the open closes the descriptor but keeps status and info.
    file.fd = UniqueFd(-1);
    return file;
}

bool ReadOutsideFile(OutsideFile& file, std::string& bytes) {
    bytes.clear();
    if (!file.IsOpen()) {
        return false;
    }
    // The reserve is bounded, since st_size was checked against maxSize at open.
    bytes.reserve(static_cast<size_t>(file.info.st_size));
    char block[65536];
    for (;;) {
        const ssize_t got = ::read(file.fd.get(), block, sizeof block);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            file.error = errno;
            file.status = OutsideFile::Status::kFailed;
            return false;
        }
        if (got == 0) {
            return true;
        }
        // Checked per block: with maxSize 100, a file that grew to 150 bytes stops here, leaving
        // what was already read in `bytes`.
        if (bytes.size() + static_cast<uint64_t>(got) > file.maxSize) {
            file.status = OutsideFile::Status::kTooLarge;
            return false;
        }
        bytes.append(block, static_cast<size_t>(got));
    }
}

void SetOutsideFileOpenHookForTests(std::function<void(const std::string&)> hook) {
    OpenHook() = std::move(hook);
}
