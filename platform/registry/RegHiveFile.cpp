#include "platform/registry/RegHiveFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <utility>

#include "platform/base/SystemReason.h"
#include "platform/posix/OutsideFile.h"
#include "platform/posix/TemporaryFileSweep.h"
#include "platform/posix/UniqueFd.h"
#include "platform/registry/RegError.h"
#include "platform/registry/RegHiveFormat.h"

namespace vora::registry {
namespace {

// Hive files are small; anything larger is damage, not a registry.
constexpr uint64_t kMaxHiveSize = 64 << 20;

// Each failure notes the errno that caused it beside the code (SystemReason.h), so that a
// caller can say why in the system's words.
DWORD ReadError(int err) {
    const DWORD code = err == EACCES || err == EPERM ? ERROR_ACCESS_DENIED : ERROR_CANTREAD;
    NoteSystemError(code, err);
    return code;
}
// A hive that is a folder, FIFO, socket or device is not read.
DWORD NotAFileError(const struct stat& info) {
    if (S_ISDIR(info.st_mode))
        return ReadError(EISDIR);
    ForgetSystemError();
    return ERROR_CANTREAD;
}
// The code of the one errno table where it names the reason (no access, a folder that is a
// file, a full disk, the file-size limit); ERROR_FILE_NOT_FOUND stays the registry's word for
// a missing key.
DWORD WriteError(int err) {
    // WinErrorFromErrno notes the errno beside its code; the code put in its place gets it too.
    const DWORD code = WinErrorFromErrno(err);
    if (code != ERROR_GEN_FAILURE && code != ERROR_FILE_NOT_FOUND)
        return code;
    NoteSystemError(ERROR_CANTWRITE, err);
    return ERROR_CANTWRITE;
}

DWORD EnsureDirectory(const std::filesystem::path& dir, bool ownerOnly) {
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec))
        return ERROR_SUCCESS;
    std::filesystem::create_directories(dir, ec);
    if (ec)
        return WriteError(ec.value());
    if (ownerOnly)
        ::chmod(dir.c_str(), 0700);
    return ERROR_SUCCESS;
}

bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

HiveFileStamp StampOf(const struct stat& st) {
    HiveFileStamp s;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = st.st_size;
    s.modified = st.st_mtim;
    s.changed = st.st_ctim;
    return s;
}

}  // namespace

bool HiveFileStamp::operator==(const HiveFileStamp& o) const {
    auto same = [](const timespec& a, const timespec& b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    };
    return device == o.device && inode == o.inode && size == o.size && same(modified, o.modified) &&
           same(changed, o.changed);
}

DWORD StatHiveFile(const std::string& path, HiveFileStamp* stamp) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? ERROR_FILE_NOT_FOUND : ERROR_CANTREAD;
    if (!S_ISREG(st.st_mode))
        return ERROR_CANTREAD;
    *stamp = StampOf(st);
    return ERROR_SUCCESS;
}

OpenHiveText::OpenHiveText(OpenHiveText&& o) noexcept
    : fd_(std::exchange(o.fd_, -1)), stamp_(o.stamp_), text_(std::move(o.text_)) {}

OpenHiveText& OpenHiveText::operator=(OpenHiveText&& o) noexcept {
    if (this != &o) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(o.fd_, -1);
        stamp_ = o.stamp_;
        text_ = std::move(o.text_);
    }
    return *this;
}

OpenHiveText::~OpenHiveText() {
    if (fd_ >= 0)
        ::close(fd_);
}

DWORD OpenHiveText::Read(const std::string& path) {
    text_.clear();
    // A FIFO in place of a hive would block a plain open until some writer came; opened
    // without waiting, it is refused like any other file that is not regular.
    OutsideFile file = OpenOutsideFile(path, kMaxHiveSize);
    switch (file.status) {
        case OutsideFile::Status::kOpened:
            break;
        case OutsideFile::Status::kNotFound:
            return ERROR_FILE_NOT_FOUND;
        case OutsideFile::Status::kNotAFile:
            return NotAFileError(file.info);
        case OutsideFile::Status::kTooLarge:
            return ERROR_BADDB;
        case OutsideFile::Status::kFailed:
            return ReadError(file.error);
    }
    std::string text;
    if (!ReadOutsideFile(file, text)) {
        return file.status == OutsideFile::Status::kTooLarge ? ERROR_BADDB : ReadError(file.error);
    }
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = file.fd.release();
    stamp_ = StampOf(file.info);
    text_ = std::move(text);
    return ERROR_SUCCESS;
}

DWORD LoadHiveFile(const std::string& path, RegTree* tree) {
    OpenHiveText file;
    DWORD rc = file.Read(path);
    if (rc == ERROR_FILE_NOT_FOUND) {
        *tree = RegTree();
        return ERROR_SUCCESS;
    }
    if (rc != ERROR_SUCCESS)
        return rc;
    return ParseHive(file.Text(), tree);
}

DWORD SaveHiveFile(const std::string& path, const RegTree& tree, bool ownerOnly) {
    std::filesystem::path target(path);
    std::filesystem::path dir = target.parent_path();
    if (dir.empty())
        dir = ".";
    if (DWORD rc = EnsureDirectory(dir, ownerOnly); rc != ERROR_SUCCESS)
        return rc;

    static std::atomic<unsigned> counter{0};
    std::string tmp = path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(++counter);
    UniqueFd fd(
        ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, ownerOnly ? 0600 : 0644));
    if (fd.get() < 0)
        return WriteError(errno);
    const int swept = vora::posix::RegisterTemporaryFile(tmp.c_str());
    std::string text = SerializeHive(tree);
    bool ok = WriteAll(fd.get(), text) && ::fsync(fd.get()) == 0;
    int err = errno;
    if (::close(fd.release()) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok)
        ::unlink(tmp.c_str());
    vora::posix::ForgetTemporaryFile(swept);
    if (!ok)
        return WriteError(err);
    // Make the rename itself durable.
    const UniqueFd dirFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dirFd.get() >= 0)
        ::fsync(dirFd.get());
    return ERROR_SUCCESS;
}

HiveLock::HiveLock(HiveLock&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}

HiveLock& HiveLock::operator=(HiveLock&& o) noexcept {
    if (this != &o) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(o.fd_, -1);
    }
    return *this;
}

HiveLock::~HiveLock() {
    if (fd_ >= 0)
        ::close(fd_);  // closing the descriptor drops the lock
}

DWORD HiveLock::Acquire(const std::string& hivePath, bool ownerOnly) {
    std::filesystem::path dir = std::filesystem::path(hivePath).parent_path();
    if (dir.empty())
        dir = ".";
    if (DWORD rc = EnsureDirectory(dir, ownerOnly); rc != ERROR_SUCCESS)
        return rc;
    std::string lockPath = hivePath + ".lock";
    UniqueFd fd(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, ownerOnly ? 0600 : 0644));
    if (fd.get() < 0)
        return WriteError(errno);
    while (::flock(fd.get(), LOCK_EX) != 0) {
        if (errno != EINTR)
            return WriteError(errno);
    }
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = fd.release();
    return ERROR_SUCCESS;
}

}  // namespace vora::registry
