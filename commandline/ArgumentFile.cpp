#include "commandline/ArgumentFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <limits>

#include "platform/text/Unicode.h"

namespace {

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

bool ReadWhole(int fd, std::string& bytes, size_t size) {
    bytes.resize(size);
    size_t done = 0;
    while (done < size) {
        const ssize_t got = read(fd, bytes.data() + done, size - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        done += static_cast<size_t>(got);
    }
    return true;
}

}  // namespace

bool ReadArgumentFileText(const std::filesystem::path& path, std::string& text,
                          std::string& error) {
    const std::string name = path.string();
    FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        error = "Failed to open file " + name;
        return false;
    }
    struct stat info {};
    if (fstat(file.get(), &info) != 0) {
        error = "Failed to get file information for " + name;
        return false;
    }
    if (static_cast<uint64_t>(info.st_size) > std::numeric_limits<uint32_t>::max()) {
        error = "File " + name + " is too large";
        return false;
    }
    std::string bytes;
    if (!ReadWhole(file.get(), bytes, static_cast<size_t>(info.st_size))) {
        error = "Failed to map view of file " + name;
        return false;
    }
    const auto byteAt = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() >= 3 && byteAt(0) == 0xFF && byteAt(1) == 0xFE) {
        // An odd last byte is not a whole UTF-16 unit and is dropped; a unit that is no
        // character becomes U+FFFD, so the conversion itself cannot fail.
        bytes = vora::text::Utf16LeToUtf8(
            std::string_view(bytes).substr(2, (bytes.size() - 2) / 2 * 2));
    } else if (bytes.size() >= 2 && byteAt(0) == 0xFE && byteAt(1) == 0xFF) {
        error = "File " + name + " is in big-endian unicode format";
        return false;
    }
    for (char& c : bytes) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    text = std::move(bytes);
    return true;
}
