#pragma once
// An output file that appears under its name only when it is complete. Where the file
// system allows, the copy is written to an unnamed file in the target folder, which Commit
// links into place: a process killed on the way leaves nothing. Elsewhere it is written
// under a short hidden name of fixed length (so any legal target name works) and renamed
// into place. Until Commit, and after any failure, the destination is untouched and no
// file of ours is left. A symbolic link at the destination is replaced, never followed; a
// folder, FIFO, device or socket there is refused, never replaced. A named temporary file is
// also removed when SIGTERM, SIGINT or SIGHUP ends the process (TemporaryFileSweep.h).
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

class AtomicOutputFile {
  public:
    enum class CreateError { kNone, kNamesInput, kNotAFile, kCannotCreate };
    enum class Temporary { kUnnamedWherePossible, kNamed };

    // Refuses a destination that is the input file itself (by path, symbolic link or hard
    // link), or that is not replaceable, before anything is created. After kCannotCreate,
    // errno tells why.
    static std::unique_ptr<AtomicOutputFile> Create(
        const std::string& destination, const std::string& input, CreateError& error,
        Temporary temporary = Temporary::kUnnamedWherePossible);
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
    // Hands the buffered bytes to the file.
    bool Flush();
    // Flushes, syncs and puts the file into place; false (and nothing at the destination
    // changed) on any failure.
    bool Commit();

    bool IsUnnamed() const { return temporaryPath_.empty(); }
    // The named temporary file, for a writer that opens the file by its name; empty for an
    // unnamed one.
    const std::string& TemporaryPath() const { return temporaryPath_; }
    // The file by its open descriptor (/proc/self/fd/N), valid until Commit: a name of plain
    // ASCII for a writer whose names pass through text that cannot hold the folder's name.
    std::string DescriptorPath() const;
    // The system's error number of the first failure.
    int Error() const { return error_; }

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
    bool Fail(int error);
    bool LinkUnnamed();

    int fd_;
    std::string temporaryPath_;  // empty for an unnamed file
    std::string destination_;
    std::vector<char> buffer_;
    size_t used_ = 0;
    int swept_;  // the temporary name's slot in the signal sweep, or -1
    int error_ = 0;
    bool failed_ = false;
    bool committed_ = false;
};

// True when both paths name one existing file (symbolic links followed).
bool NamesSameFile(const std::string& a, const std::string& b);

// True when a folder, FIFO, device or socket is at path: it must stay as it is, where a
// regular file or a symbolic link may be replaced.
bool IsUnreplaceable(const std::string& path);
