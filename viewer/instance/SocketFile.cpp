/*
 * Makes a listening socket under a random name beside its path, restricts it to the owner, and
 * only then moves it onto the path. The device and inode of the new file are kept, so that
 * StandsAtPath and Remove can tell this socket from anything later put at the path.
 */
#include "viewer/instance/SocketFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "viewer/instance/SocketAtPath.h"

namespace {

constexpr int kBacklog = 50;
constexpr int kNameTries = 100;

std::string FreshName(const std::string& path) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    // sizeof counts the terminating zero, so the last index is sizeof - 2: 36 letters, indices 0
    // to 35.
    std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
    // The name is in the same folder as the path, so the rename stays on one file system; a path
    // without a '/' gives a name with no folder.
    std::string name = path.substr(0, path.rfind('/') + 1) + ".voraviewer-";
    for (int i = 0; i < 6; ++i) {
        name += kLetters[pick(random)];
    }
    return name;
}

bool Bind(int fd, const std::string& name) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.size() >= sizeof address.sun_path) {
        errno = ENAMETOOLONG;
        return false;
    }
    std::memcpy(address.sun_path, name.data(), name.size());
    return ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

bool MoveTo(const std::string& from, const std::string& to, SocketFile::Placing placing) {
    if (placing == SocketFile::Placing::kReplacing) {
        // A socket, nothing at all, or an unreadable path is replaced by the rename; any other
        // kind of file stays.
        if (!NotASocketAt(to).empty()) {
            errno = EEXIST;
            return false;
        }
        return ::rename(from.c_str(), to.c_str()) == 0;
    }
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    // Only a file system or kernel that cannot rename without replacing falls back; other errors,
    // EEXIST among them, fail.
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    // A file system that cannot rename so: a second name, which fails where one stands.
    if (::link(from.c_str(), to.c_str()) != 0) {
        return false;
    }
    ::unlink(from.c_str());
    return true;
}

}  // namespace

bool SocketFile::Place(const std::string& path, Placing placing) {
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (fd.get() < 0 || path.empty()) {
        return false;
    }
    std::string name;
    for (int tries = 1;; ++tries) {
        name = FreshName(path);
        if (Bind(fd.get(), name)) {
            break;
        }
        if (errno != EADDRINUSE || tries == kNameTries) {
            return false;
        }
    }
    struct stat info {};
    // The inode recorded under the fresh name is the one that ends up at the path.
    if (::chmod(name.c_str(), 0600) != 0 || ::lstat(name.c_str(), &info) != 0 ||
        ::listen(fd.get(), kBacklog) != 0 || !MoveTo(name, path, placing)) {
        ::unlink(name.c_str());
        return false;
    }
    path_ = path;
    device_ = info.st_dev;
    inode_ = info.st_ino;
    fd_ = std::move(fd);
    return true;
}

bool SocketFile::StandsAtPath() const {
    struct stat info {};
    return !path_.empty() && ::lstat(path_.c_str(), &info) == 0 && S_ISSOCK(info.st_mode) &&
           info.st_dev == device_ && info.st_ino == inode_;
}

void SocketFile::Remove() {
    if (StandsAtPath()) {
        ::unlink(path_.c_str());
    }
    // Forgetting the path makes later StandsAtPath and Remove calls do nothing.
    path_.clear();
}
