#pragma once
// An output file that appears under its name only when it is complete: everything is
// written to a temporary file in the same folder, which Commit flushes to disk and renames
// into place. Until then, and after any failure, the destination is untouched; a temporary
// file that was not committed is removed. A symbolic link at the destination is replaced,
// never followed.
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

class AtomicOutputFile {
  public:
    enum class CreateError { kNone, kNamesInput, kCannotCreate };

    // Refuses a destination that is the input file itself (by path, symbolic link or hard
    // link) before anything is created.
    static std::unique_ptr<AtomicOutputFile> Create(const std::string& destination,
                                                    const std::string& input, CreateError& error);
    ~AtomicOutputFile();
    AtomicOutputFile(const AtomicOutputFile&) = delete;
    AtomicOutputFile& operator=(const AtomicOutputFile&) = delete;

    // Buffered; false once any write has failed.
    bool Write(const void* data, size_t size) {
        if (failed_ || used_ + size > buffer_.size()) {
            return WriteThrough(data, size);
        }
        CopySmallOrLarge(buffer_.data() + used_, static_cast<const char*>(data), size);
        used_ += size;
        return true;
    }
    // Hands the buffered bytes to the file, so that it can be read or appended by path.
    bool Flush();
    // Flushes, syncs, closes and renames into place; false (and nothing at the destination
    // changed) on any failure.
    bool Commit();

    const std::string& TemporaryPath() const { return temporaryPath_; }

  private:
    // Most records are a few bytes long: fixed-size copies that overlap cover 1 to 16
    // bytes without a library call per record.
    static void CopySmallOrLarge(char* to, const char* from, size_t size) {
        if (size > 16) {
            std::memcpy(to, from, size);
        } else if (size >= 8) {
            std::memcpy(to, from, 8);
            std::memcpy(to + size - 8, from + size - 8, 8);
        } else if (size >= 4) {
            std::memcpy(to, from, 4);
            std::memcpy(to + size - 4, from + size - 4, 4);
        } else if (size >= 2) {
            std::memcpy(to, from, 2);
            std::memcpy(to + size - 2, from + size - 2, 2);
        } else if (size == 1) {
            *to = *from;
        }
    }

    AtomicOutputFile(int fd, std::string temporaryPath, std::string destination);
    bool WriteAll(const char* data, size_t size);
    bool WriteThrough(const void* data, size_t size);

    int fd_;
    std::string temporaryPath_;
    std::string destination_;
    std::vector<char> buffer_;
    size_t used_ = 0;
    bool failed_ = false;
    bool committed_ = false;
};

// True when both paths name one existing file (symbolic links followed).
bool NamesSameFile(const std::string& a, const std::string& b);
