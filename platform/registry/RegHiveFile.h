#pragma once
// Reading, writing and locking one hive file.
#include <sys/types.h>

#include <ctime>
#include <string>

#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"
#include "platform/registry/RegTree.h"

namespace vora::registry {

// A missing file is an empty hive. ERROR_BADDB for a file that does not parse,
// ERROR_ACCESS_DENIED or ERROR_CANTREAD when it cannot be read. Every failure made by an
// errno (a folder in the file's place: EISDIR) notes it beside the code (SystemReason.h).
VORA_EXPORT DWORD LoadHiveFile(const std::string& path, RegTree* tree);

// What the file system says of one hive file: which file it is and when it last changed.
struct HiveFileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
    bool operator==(const HiveFileStamp& o) const;
};

// The stamp of the file now at path. ERROR_FILE_NOT_FOUND for a missing file; any other
// failure, or a path that is not a regular file, is ERROR_CANTREAD (the caller then reads the
// file to learn the exact failure).
DWORD StatHiveFile(const std::string& path, HiveFileStamp* stamp);

// A hive file read whole, with the stamp it had when it was opened and its descriptor still
// open: while the descriptor is held, no other file can take the same inode number.
class OpenHiveText {
  public:
    OpenHiveText() = default;
    OpenHiveText(OpenHiveText&& o) noexcept;
    OpenHiveText& operator=(OpenHiveText&& o) noexcept;
    ~OpenHiveText();

    // ERROR_FILE_NOT_FOUND for a missing file; otherwise the failures of LoadHiveFile.
    DWORD Read(const std::string& path);

    const std::string& Text() const { return text_; }
    const HiveFileStamp& Stamp() const { return stamp_; }

  private:
    int fd_ = -1;
    HiveFileStamp stamp_;
    std::string text_;
};
// Writes a complete new file beside the old one, flushes it to disk and renames it into
// place, so a reader sees either the old hive or the new one. Creates the directory (owner
// only when ownerOnly). On failure the errno's code where WinErrorFromErrno has one that
// writing meets (ERROR_ACCESS_DENIED, ERROR_PATH_NOT_FOUND, ERROR_TOO_MANY_OPEN_FILES,
// ERROR_DISK_FULL, ERROR_FILE_TOO_LARGE), else ERROR_CANTWRITE; the errno is noted beside it.
DWORD SaveHiveFile(const std::string& path, const RegTree& tree, bool ownerOnly);

// An exclusive lock on "<hive file>.lock", held while the object lives. Serialises writers
// across threads and processes; readers need no lock.
class HiveLock {
  public:
    HiveLock() = default;
    HiveLock(HiveLock&& o) noexcept;
    HiveLock& operator=(HiveLock&& o) noexcept;
    ~HiveLock();

    // Creates the directory (owner only when ownerOnly) and waits for the lock.
    DWORD Acquire(const std::string& hivePath, bool ownerOnly);

  private:
    int fd_ = -1;
};

}  // namespace vora::registry
