#pragma once
// Runs one registry operation on a hive: in the current thread's transaction when it holds
// the hive, otherwise on the file (a write locks, reads, changes and saves it).
#include <functional>
#include <memory>
#include <string>

#include "platform/registry/RegHive.h"
#include "platform/registry/RegHiveFile.h"
#include "platform/registry/RegTree.h"

namespace vora::registry {

// One hive held by a transaction.
struct HiveSession {
    std::string path;
    HiveLock lock;
    RegTree tree;
    bool dirty = false;
};

// The session of the current thread's transaction for a hive, or null. The transaction that
// opened it resets it when it ends.
std::unique_ptr<HiveSession>& ActiveSession(RegHive hive);

inline bool OwnerOnly(RegHive hive) {
    return hive == RegHive::CurrentUser;
}

// fn reads the tree (and for a write changes it, setting *changed); its result is returned.
using ReadFn = std::function<DWORD(const RegTree&)>;
using WriteFn = std::function<DWORD(RegTree&, bool* changed)>;
DWORD ReadHive(RegHive hive, const ReadFn& fn);
DWORD WriteHive(RegHive hive, const WriteFn& fn);

}  // namespace vora::registry
