#pragma once
#include <initializer_list>
#include <vector>

#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"
#include "platform/registry/RegError.h"
#include "platform/registry/RegHive.h"

// Groups the writes of the current thread to some hives into one atomic update: the
// constructor takes the hives' locks (in a fixed order) and reads them; every RegKey call of
// this thread on those hives then works on the copy in memory; Commit writes the changed
// hives. Destroying an uncommitted transaction discards its changes. Nested transactions on
// the same thread join the outer one for hives it already holds.
class VORA_EXPORT RegTransaction {
  public:
    explicit RegTransaction(std::initializer_list<RegHive> hives);
    ~RegTransaction();
    RegTransaction(const RegTransaction&) = delete;
    RegTransaction& operator=(const RegTransaction&) = delete;

    // ERROR_SUCCESS when every hive was locked and read; otherwise the first failure, and
    // the transaction holds nothing (RegKey calls go to disk as without it).
    DWORD Status() const { return status_; }
    // Writes every changed hive; the transaction ends either way.
    DWORD Commit();

  private:
    // Drops the sessions this transaction opened, with their changes and locks.
    void Release();

    DWORD status_ = ERROR_SUCCESS;
    std::vector<RegHive> owned_;
};
