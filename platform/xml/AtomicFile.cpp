#include "platform/xml/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace vora::xml {
namespace {

int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return 0;
}

// A new temporary file beside path, created with the mode any new file gets (the kernel
// applies the umask and a directory's default ACL). The name is unique to this process
// and call; a leftover of a crashed process that had the same id is passed over.
int CreateTemporary(const std::string& path, std::string* tmp) {
    static std::atomic<unsigned> counter{0};
    const std::string stem = path + ".tmp." + std::to_string(::getpid()) + ".";
    for (int attempt = 0; attempt < 16; ++attempt) {
        *tmp = stem + std::to_string(++counter);
        int fd = ::open(tmp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

}  // namespace

HRESULT WriteFileAtomically(const std::string& path, std::string_view bytes) {
    if (path.empty() || path.back() == '/')
        return HResultFromErrno(EISDIR);
    std::string tmp;
    int fd = CreateTemporary(path, &tmp);
    if (fd < 0)
        return HResultFromErrno(errno);
    int err = WriteAll(fd, bytes);
    if (!err && ::fsync(fd) < 0)
        err = errno;
    if (::close(fd) < 0 && !err)
        err = errno;
    if (!err && ::rename(tmp.c_str(), path.c_str()) < 0)
        err = errno;
    if (err) {
        ::unlink(tmp.c_str());
        return HResultFromErrno(err);
    }
    return S_OK;
}

}  // namespace vora::xml
