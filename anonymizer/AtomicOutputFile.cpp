/*
 * Writes go to a hidden temporary file beside the destination through a 64 KiB buffer. Commit
 * flushes, fsyncs, closes and renames that file over the destination, and the destructor unlinks
 * any temporary that was not committed. Once a write fails, failed_ makes every later Flush and
 * Commit return false.
 */
#include "anonymizer/AtomicOutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

namespace {

constexpr size_t kBufferSize = 1 << 16;

std::string RandomSuffix() {
    static constexpr char kDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::string suffix;
    for (int i = 0; i < 8; ++i) {
        // Eight places of 36 characters give about 2.8e12 names; O_EXCL below still catches a
        // collision.
        suffix += kDigits[device() % (sizeof(kDigits) - 1)];
    }
    return suffix;
}

void SyncDirectory(const std::filesystem::path& directory) {
    const int fd =
        open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);  // best effort: the rename itself has already succeeded
        close(fd);
    }
}

}  // namespace

bool NamesSameFile(const std::string& a, const std::string& b) {
    struct stat infoA {};
    struct stat infoB {};
    return stat(a.c_str(), &infoA) == 0 && stat(b.c_str(), &infoB) == 0 &&
           infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino;
}

std::unique_ptr<AtomicOutputFile> AtomicOutputFile::Create(const std::string& destination,
                                                           const std::string& input,
                                                           CreateError& error) {
    if (NamesSameFile(destination, input)) {
        error = CreateError::kNamesInput;
        return nullptr;
    }
    error = CreateError::kCannotCreate;
    const std::filesystem::path target(destination);
    // A path such as "out/" has no file name to rename onto.
    if (destination.empty() || !target.has_filename()) {
        return nullptr;
    }
    const std::filesystem::path folder = target.parent_path();
    // Only EEXIST, a name already taken, leads to another of the 100 tries; any other error ends
    // at once, with errno left for the caller.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = ".";
        // For "out.vor" this gives ".out.vor.tmp-" plus the suffix, in the destination's folder so
        // that the rename stays within it.
        name.append(target.filename().string()).append(".tmp-").append(RandomSuffix());
        const std::filesystem::path temporary = folder / name;
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            error = CreateError::kNone;
            return std::unique_ptr<AtomicOutputFile>(
                new AtomicOutputFile(fd, temporary.string(), destination));
        }
        if (errno != EEXIST) {
            return nullptr;
        }
    }
    return nullptr;
}

AtomicOutputFile::AtomicOutputFile(int fd, std::string temporaryPath, std::string destination)
    : fd_(fd), temporaryPath_(std::move(temporaryPath)), destination_(std::move(destination)) {
    buffer_.resize(kBufferSize);
}

AtomicOutputFile::~AtomicOutputFile() {
    if (fd_ >= 0) {
        close(fd_);
    }
    // After a Commit the temporary name has been renamed away; otherwise the partial file is
    // removed.
    if (!committed_) {
        unlink(temporaryPath_.c_str());
    }
}

// The buffer is full (or a write has failed): empty it, then buffer or write the bytes.
bool AtomicOutputFile::WriteThrough(const void* data, size_t size) {
    if (!Flush()) {
        return false;
    }
    // Data at least as large as the buffer skips it; smaller data starts the emptied buffer.
    if (size >= buffer_.size()) {
        return WriteAll(static_cast<const char*>(data), size);
    }
    std::memcpy(buffer_.data(), data, size);
    used_ = size;
    return true;
}

bool AtomicOutputFile::Flush() {
    if (failed_) {
        return false;
    }
    const bool written = WriteAll(buffer_.data(), used_);
    used_ = 0;
    return written;
}

bool AtomicOutputFile::WriteAll(const char* data, size_t size) {
    while (size > 0 && !failed_) {
        const ssize_t done = write(fd_, data, size);
        // An interrupted write is retried; a zero return counts as failure, so the loop cannot
        // spin.
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done <= 0) {
            failed_ = true;
            break;
        }
        data += done;
        size -= static_cast<size_t>(done);
    }
    return !failed_;
}

bool AtomicOutputFile::Commit() {
    if (committed_ || fd_ < 0 || !Flush() || fsync(fd_) != 0) {
        failed_ = true;
        return false;
    }
    const int closed = close(fd_);
    // Marked closed first so that the destructor never closes it twice. A failed close or rename
    // leaves committed_ false, so the destructor removes the temporary.
    fd_ = -1;
    if (closed != 0 || rename(temporaryPath_.c_str(), destination_.c_str()) != 0) {
        failed_ = true;
        return false;
    }
    committed_ = true;
    SyncDirectory(std::filesystem::path(destination_).parent_path());
    return true;
}
