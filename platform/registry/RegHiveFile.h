#pragma once
// Reading, writing and locking one hive file.
#include <string>

#include "platform/com/WinTypes.h"
#include "platform/registry/RegTree.h"

namespace vora::registry {

// A missing file is an empty hive. ERROR_BADDB for a file that does not parse,
// ERROR_ACCESS_DENIED or ERROR_CANTREAD when it cannot be read.
DWORD LoadHiveFile(const std::string& path, RegTree* tree);
// The text of the hive file, without parsing it: ERROR_FILE_NOT_FOUND for a missing file,
// otherwise the same failures.
DWORD ReadHiveText(const std::string& path, std::string* text);
// Writes a complete new file beside the old one, flushes it to disk and renames it into
// place, so a reader sees either the old hive or the new one. Creates the directory (owner
// only when ownerOnly). ERROR_ACCESS_DENIED or ERROR_CANTWRITE on failure.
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
