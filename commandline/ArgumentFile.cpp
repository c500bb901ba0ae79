#include "commandline/ArgumentFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/posix/UniqueFd.h"
#include "platform/text/Unicode.h"

namespace {

// Arguments never need more; a larger file is a mistake (a recording named with "@", a
// disk image) that must not fill the memory.
constexpr size_t kMaxArgumentFileSize = 1 << 20;

enum class ReadResult { kOk, kTooLarge, kFailed };

// Reads to the end of the file, whatever size it claims, but never more than the limit.
ReadResult ReadAtMost(int fd, std::string& bytes, size_t limit) {
    bytes.clear();
    char block[16384];
    for (;;) {
        const ssize_t got = read(fd, block, sizeof block);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return ReadResult::kFailed;
        }
        if (got == 0) {
            return ReadResult::kOk;
        }
        if (bytes.size() + static_cast<size_t>(got) > limit) {
            return ReadResult::kTooLarge;
        }
        bytes.append(block, static_cast<size_t>(got));
    }
}

}  // namespace

bool ReadArgumentFileText(const std::filesystem::path& path, std::string& text,
                          std::string& error) {
    const std::string name = path.string();
    const UniqueFd file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        error = "Failed to open file " + name;
        return false;
    }
    struct stat info {};
    if (fstat(file.get(), &info) != 0) {
        error = "Failed to get file information for " + name;
        return false;
    }
    std::string bytes;
    const ReadResult result = static_cast<uint64_t>(info.st_size) > kMaxArgumentFileSize
                                  ? ReadResult::kTooLarge
                                  : ReadAtMost(file.get(), bytes, kMaxArgumentFileSize);
    if (result == ReadResult::kTooLarge) {
        error = "File " + name + " is too large";
        return false;
    }
    if (result == ReadResult::kFailed) {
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
