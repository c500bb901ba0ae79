#include "viewer/instance/SocketAtPath.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <cerrno>
#include <cstring>

#include "platform/posix/UniqueFd.h"

bool ConnectToSocketAt(int socket, const std::string& path) {
    // The file is held without following a link at the path, and connected to through the
    // process's own name for what it holds: nothing swapped in between is reached.
    const UniqueFd standing(::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    if (standing.get() < 0 || ::fstat(standing.get(), &info) != 0) {
        return false;
    }
    if (!S_ISSOCK(info.st_mode)) {
        errno = ECONNREFUSED;
        return false;
    }
    const std::string held = "/proc/self/fd/" + std::to_string(standing.get());
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, held.data(), held.size());
    return ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

std::string NotASocketAt(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || S_ISSOCK(info.st_mode)) {
        return "";
    }
    if (S_ISREG(info.st_mode)) {
        return "a regular file";
    }
    if (S_ISDIR(info.st_mode)) {
        return "a folder";
    }
    if (S_ISFIFO(info.st_mode)) {
        return "a FIFO";
    }
    if (S_ISLNK(info.st_mode)) {
        return "a symbolic link";
    }
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) {
        return "a device";
    }
    return "a file of another kind";
}
