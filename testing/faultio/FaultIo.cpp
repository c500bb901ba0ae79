// A preload library for fault-injection tests: a program started with
// LD_PRELOAD=libvora_faultio.so meets a failing disk without knowing it.
//
//   VORA_FAULT_READ_FILE=<path> VORA_FAULT_READ_AFTER=<n>
//       reading that file delivers its first n bytes, then fails with EIO (a read error,
//       not an end of file);
//   VORA_FAULT_READ_FILE=<path> VORA_FAULT_READ_TOTAL=<n>
//       the process may read n bytes of that file in all, wherever they lie, then reading
//       it fails with EIO: a read error that strikes only when a part is read again;
//   VORA_FAULT_WRITE_DIR=<dir> VORA_FAULT_WRITE_AFTER=<n>
//       a file in that folder takes n bytes, then every write fails with ENOSPC;
//   the same with VORA_FAULT_WRITE_STOP=1
//       instead of failing, the process writes "vora-faultio: stopped" to its standard
//       output and stops itself (SIGSTOP) at that point, where a test that waits for the
//       line can kill it in the middle of the file;
//   VORA_FAULT_NO_TMPFILE=1
//       the file systems know no unnamed temporary files: open with O_TMPFILE fails with
//       EOPNOTSUPP, so a writer must fall back to a named temporary file.
//
// When a file reaches its limit its descriptor is replaced (dup2) by one that fails the
// same way, so every later read or write on it fails whichever call the program uses
// (read, write, stdio). Only the read total is kept between calls: the other limits are
// compared with the file's own position or size. Built without sanitizers; it forwards to the next
// definition, which may be the sanitizer's interceptor.
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <string>

namespace {

using ReadFn = ssize_t (*)(int, void*, size_t);
using WriteFn = ssize_t (*)(int, const void*, size_t);
using FwriteFn = size_t (*)(const void*, size_t, size_t, FILE*);
using OpenFn = int (*)(const char*, int, ...);

template <class Fn>
Fn Next(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

std::string PathOf(int fd) {
    char link[64];
    char target[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, target, sizeof target - 1);
    return n > 0 ? std::string(target, size_t(n)) : std::string();
}

std::string RealPath(const char* path) {
    char buffer[PATH_MAX];
    return path && realpath(path, buffer) ? std::string(buffer) : std::string();
}

long long Limit(const char* name) {
    const char* v = getenv(name);
    return v ? atoll(v) : -1;
}

bool IsReadVictim(int fd) {
    const std::string file = RealPath(getenv("VORA_FAULT_READ_FILE"));
    return !file.empty() &&
           (Limit("VORA_FAULT_READ_AFTER") >= 0 || Limit("VORA_FAULT_READ_TOTAL") >= 0) &&
           PathOf(fd) == file;
}

long long g_bytesRead = 0;  // of the read victim, by this process

bool IsWriteVictim(int fd) {
    const std::string dir = RealPath(getenv("VORA_FAULT_WRITE_DIR"));
    if (dir.empty() || Limit("VORA_FAULT_WRITE_AFTER") < 0)
        return false;
    const std::string path = PathOf(fd);
    return path.size() > dir.size() && path.compare(0, dir.size(), dir) == 0 &&
           path[dir.size()] == '/';
}

// Puts a descriptor that fails like a broken disk in place of fd.
void Break(int fd, const char* failing, int flags) {
    const int bad = open(failing, flags);
    if (bad >= 0) {
        dup2(bad, fd);
        close(bad);
    }
}

// Bytes fd may still read before the read error.
long long ReadAllowance(int fd) {
    if (const long long total = Limit("VORA_FAULT_READ_TOTAL"); total >= 0)
        return total - g_bytesRead;
    const off_t at = lseek(fd, 0, SEEK_CUR);
    return at < 0 ? 0 : Limit("VORA_FAULT_READ_AFTER") - at;
}

// Bytes the file behind fd may still grow by before the disk is full.
long long WriteAllowance(int fd) {
    struct stat st {};
    if (fstat(fd, &st) != 0)
        return 0;
    const off_t at = lseek(fd, 0, SEEK_CUR);
    const long long end = at > st.st_size ? at : st.st_size;
    return Limit("VORA_FAULT_WRITE_AFTER") - end;
}

}  // namespace

extern "C" ssize_t read(int fd, void* buffer, size_t count) {
    static const ReadFn next = Next<ReadFn>("read");
    if (!IsReadVictim(fd))
        return next(fd, buffer, count);
    const long long allowed = ReadAllowance(fd);
    if (allowed <= 0)
        Break(fd, "/proc/self/mem", O_RDONLY);  // reading its offset 0 fails with EIO
    else if (static_cast<long long>(count) > allowed)
        count = static_cast<size_t>(allowed);
    const ssize_t n = next(fd, buffer, count);
    if (n > 0)
        g_bytesRead += n;
    return n;
}

extern "C" ssize_t write(int fd, const void* buffer, size_t count) {
    static const WriteFn next = Next<WriteFn>("write");
    if (IsWriteVictim(fd)) {
        const long long allowed = WriteAllowance(fd);
        if (allowed <= 0 && Limit("VORA_FAULT_WRITE_STOP") == 1) {
            static const char kStopped[] = "vora-faultio: stopped\n";
            next(STDOUT_FILENO, kStopped, sizeof kStopped - 1);
            raise(SIGSTOP);
        } else if (allowed <= 0) {
            Break(fd, "/dev/full", O_WRONLY);  // every write fails with ENOSPC
        } else if (static_cast<long long>(count) > allowed) {
            count = static_cast<size_t>(allowed);
        }
    }
    return next(fd, buffer, count);
}

extern "C" size_t fwrite(const void* data, size_t size, size_t n, FILE* stream) {
    static const FwriteFn next = Next<FwriteFn>("fwrite");
    const int fd = fileno(stream);
    if (fd >= 0 && IsWriteVictim(fd) && WriteAllowance(fd) - static_cast<long long>(size * n) < 0)
        Break(fd, "/dev/full", O_WRONLY);  // the stream's own flush then fails
    return next(data, size, n, stream);
}

namespace {

int OpenOrRefuse(const char* name, const char* path, int flags, va_list args) {
    const mode_t mode = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE
                            ? static_cast<mode_t>(va_arg(args, unsigned))
                            : 0;
    if ((flags & O_TMPFILE) == O_TMPFILE && Limit("VORA_FAULT_NO_TMPFILE") == 1) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return Next<OpenFn>(name)(path, flags, mode);
}

}  // namespace

extern "C" int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const int fd = OpenOrRefuse("open", path, flags, args);
    va_end(args);
    return fd;
}

extern "C" int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const int fd = OpenOrRefuse("open64", path, flags, args);
    va_end(args);
    return fd;
}
