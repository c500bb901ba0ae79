/*
 * Writes an output file that reaches its destination name only at Commit. Create refuses a
 * destination that is the input itself or cannot be replaced, then opens an O_TMPFILE file in the
 * target folder, or falls back to a hidden temporary name. Write fills a 64 KiB buffer. Flush,
 * WriteThrough and WriteAll pass the bytes on, and Fail records the first errno and makes every
 * later call return false. Commit flushes, syncs, checks the destination again, and then links the
 * unnamed file into place or renames the named one. The destructor removes any uncommitted
 * temporary name.
 */
#include "platform/posix/AtomicOutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <utility>

#include "platform/posix/TemporaryFileSweep.h"

namespace {

// The buffer size; a write of at least this size bypasses the buffer.
constexpr size_t kBufferSize = 1 << 16;

// ".vora-" and eight random characters: 14 bytes whatever the target's name.
std::string TemporaryName() {
    static constexpr char kDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::string name = ".vora-";
    for (int i = 0; i < 8; ++i) {
        // Each of the eight characters is drawn from the 36 letters and digits; sizeof counts the
        // terminating NUL, hence the minus one.
        name += kDigits[device() % (sizeof(kDigits) - 1)];
    }
    return name;
}

std::string ProcPath(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

// An unnamed file in folder that can later be linked into place, or -1.
int OpenUnnamed(const std::filesystem::path& folder) {
    // A bare file name has an empty parent, so the current folder is used.
    const int fd =
        open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    // LinkUnnamed first links the file through this /proc path, so a descriptor that cannot be
    // reached there is given up.
    if (fd >= 0 && access(ProcPath(fd).c_str(), F_OK) != 0) {
        close(fd);  // without /proc it might never get a name
        return -1;
    }
    return fd;
}

// A new file under a temporary name in folder; the name in path.
int OpenNamed(const std::filesystem::path& folder, std::string& path) {
    // Only a name collision (EEXIST) leads to another try; any other failure returns -1 at once
    // with errno set by open.
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = (folder / TemporaryName()).string();
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

void SyncDirectory(const std::filesystem::path& directory) {
    const int fd =
        open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);  // best effort: the file is already in place
        close(fd);
    }
}

}  // namespace

bool NamesSameFile(const std::string& a, const std::string& b) {
    // Compares device and inode, so two different paths to one file are caught; when either stat
    // fails, the result is false.
    struct stat infoA {};
    struct stat infoB {};
    return stat(a.c_str(), &infoA) == 0 && stat(b.c_str(), &infoB) == 0 &&
           infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino;
}

bool IsUnreplaceable(const std::string& path) {
    struct stat info {};
    // lstat examines a symbolic link itself, so a link is replaceable even when it points at a
    // folder; a missing path gives false.
    return lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode);
}

std::unique_ptr<AtomicOutputFile> AtomicOutputFile::Create(const std::string& destination,
                                                           const std::string& input,
                                                           CreateError& error,
                                                           Temporary temporary) {
    // A destination that does not exist yet never names the input, so creation goes on.
    if (NamesSameFile(destination, input)) {
        error = CreateError::kNamesInput;
        return nullptr;
    }
    // Set before the checks below, so each early return without a more specific error reports
    // kCannotCreate with errno.
    error = CreateError::kCannotCreate;
    const std::filesystem::path target(destination);
    // A destination such as "out/" has no file name to put the file under.
    if (destination.empty() || !target.has_filename()) {
        errno = ENOENT;
        return nullptr;
    }
    if (IsUnreplaceable(destination)) {
        error = CreateError::kNotAFile;
        return nullptr;
    }
    const std::filesystem::path folder = target.parent_path();
    std::string temporaryPath;
    // Any failure of the unnamed file, including missing O_TMPFILE support, falls back to a named
    // temporary file.
    int fd = temporary == Temporary::kUnnamedWherePossible ? OpenUnnamed(folder) : -1;
    if (fd < 0) {
        fd = OpenNamed(folder, temporaryPath);
    }
    if (fd < 0) {
        return nullptr;
    }
    error = CreateError::kNone;
    return std::unique_ptr<AtomicOutputFile>(
        new AtomicOutputFile(fd, std::move(temporaryPath), destination));
}

AtomicOutputFile::AtomicOutputFile(int fd, std::string temporaryPath, std::string destination)
    : fd_(fd),
      temporaryPath_(std::move(temporaryPath)),
      destination_(std::move(destination)),
      swept_(temporaryPath_.empty() ? -1
                                    : vora::posix::RegisterTemporaryFile(temporaryPath_.c_str())) {
    buffer_.resize(kBufferSize);
}

std::string AtomicOutputFile::DescriptorPath() const {
    return fd_ >= 0 ? ProcPath(fd_) : std::string();
}

AtomicOutputFile::~AtomicOutputFile() {
    if (fd_ >= 0) {
        close(fd_);
    }
    // After Commit the temporary name has become the destination and must stay.
    if (!committed_ && !temporaryPath_.empty()) {
        unlink(temporaryPath_.c_str());
    }
    vora::posix::ForgetTemporaryFile(swept_);
}

bool AtomicOutputFile::Fail(int error) {
    // Keeps the first error: ENOSPC followed by a later EBADF still reports ENOSPC.
    if (!failed_) {
        error_ = error;
    }
    failed_ = true;
    return false;
}

// The buffer is full (or a write has failed): empty it, then buffer or write the bytes.
bool AtomicOutputFile::WriteThrough(const void* data, size_t size) {
    if (!Flush()) {
        return false;
    }
    // A block that could not fit in an empty buffer is written directly: a 70000-byte write goes
    // out after the flush without being copied.
    if (size >= buffer_.size()) {
        return WriteAll(static_cast<const char*>(data), size);
    }
    // Otherwise the bytes start a fresh buffer; Flush has reset used_ to 0.
    std::memcpy(buffer_.data(), data, size);
    used_ = size;
    return true;
}

bool AtomicOutputFile::Flush() {
    if (failed_) {
        return false;
    }
    const bool written = WriteAll(buffer_.data(), used_);
    // Reset even when the write failed; the failure is already recorded in failed_.
    used_ = 0;
    return written;
}

bool AtomicOutputFile::WriteAll(const char* data, size_t size) {
    while (size > 0 && !failed_) {
        const ssize_t done = write(fd_, data, size);
        if (done < 0 && errno == EINTR) {
            continue;
        }
        // A write that returns 0 cannot make progress, so it is reported as ENOSPC.
        if (done <= 0) {
            return Fail(done < 0 ? errno : ENOSPC);
        }
        data += done;
        size -= static_cast<size_t>(done);
    }
    return !failed_;
}

// Gives the unnamed file the destination's name: at once when that name is free, so that
// no name of ours ever shows; else under a temporary name first, renamed over the old file.
bool AtomicOutputFile::LinkUnnamed() {
    const std::string proc = ProcPath(fd_);
    const auto linkTo = [&](const std::string& path) {
        // The /proc path with AT_SYMLINK_FOLLOW is tried first; AT_EMPTY_PATH on the descriptor is
        // the second way in, unless the name was simply taken.
        return linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
               (errno != EEXIST && linkat(fd_, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0);
    };
    if (linkTo(destination_)) {
        return true;
    }
    // EEXIST means an old file is at the destination; it is replaced through a temporary link and
    // a rename.
    if (errno != EEXIST) {
        return Fail(errno);
    }
    const std::filesystem::path folder = std::filesystem::path(destination_).parent_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary = (folder / TemporaryName()).string();
        if (linkTo(temporary)) {
            // Registered so that a signal arriving between the link and the rename still removes
            // the temporary name.
            const int swept = vora::posix::RegisterTemporaryFile(temporary.c_str());
            const bool renamed = rename(temporary.c_str(), destination_.c_str()) == 0;
            // Saved before unlink and ForgetTemporaryFile can change errno.
            const int error = errno;
            if (!renamed) {
                unlink(temporary.c_str());
            }
            vora::posix::ForgetTemporaryFile(swept);
            return renamed || Fail(error);
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return Fail(errno);
}

bool AtomicOutputFile::Commit() {
    // A second Commit, or one after the descriptor was closed, fails with EBADF.
    if (committed_ || fd_ < 0) {
        return Fail(EBADF);
    }
    if (!Flush()) {
        return false;
    }
    // Synced before any name points at the data, so the destination never shows incomplete
    // contents.
    if (fsync(fd_) != 0) {
        return Fail(errno);
    }
    // Something that may not be replaced can have appeared since the file was created.
    if (IsUnreplaceable(destination_)) {
        return Fail(EEXIST);
    }
    if (IsUnnamed()) {
        if (!LinkUnnamed()) {
            return false;
        }
        // Synced already: closing can lose nothing, and the old file is gone by now.
        close(fd_);
        fd_ = -1;
    } else {
        // close can report a write failure, so its result decides just as the rename does.
        const int closed = close(fd_);
        fd_ = -1;
        if (closed != 0 || rename(temporaryPath_.c_str(), destination_.c_str()) != 0) {
            return Fail(errno);
        }
        // The temporary name no longer exists; exchange leaves -1, so the destructor's
        // ForgetTemporaryFile does nothing.
        vora::posix::ForgetTemporaryFile(std::exchange(swept_, -1));
    }
    committed_ = true;
    // The result of the folder sync is ignored; the file is already in place.
    SyncDirectory(std::filesystem::path(destination_).parent_path());
    return true;
}
