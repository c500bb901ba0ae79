#include "platform/xml/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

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

// The process's umask, read without changing it (umask(2) would change it for every
// thread for a moment). When it cannot be read, the file stays owner-only.
mode_t CurrentUmask() {
    mode_t mask = 077;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f)) {
            unsigned value = 0;
            if (std::sscanf(line, "Umask: %o", &value) == 1) {
                mask = static_cast<mode_t>(value & 0777);
                break;
            }
        }
        std::fclose(f);
    }
    return mask;
}

}  // namespace

HRESULT WriteFileAtomically(const std::string& path, std::string_view bytes) {
    if (path.empty() || path.back() == '/')
        return HResultFromErrno(EISDIR);
    std::string tmp = path + ".XXXXXX";
    int fd = ::mkstemp(tmp.data());
    if (fd < 0)
        return HResultFromErrno(errno);
    // mkstemp creates the file owner-only; give it the mode a newly created file would get.
    int err = ::fchmod(fd, 0666 & ~CurrentUmask()) < 0 ? errno : 0;
    if (!err)
        err = WriteAll(fd, bytes);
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
