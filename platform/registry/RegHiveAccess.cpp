/*
 * Routes each registry read or write either to the tree held by the current thread's transaction
 * for that hive, or straight to the hive file. Sessions are kept per thread and per hive, so
 * another thread's transaction never serves this thread's calls.
 */
#include "platform/registry/RegHiveAccess.h"

#include <array>
#include <memory>

#include "platform/registry/RegError.h"
#include "platform/registry/RegHiveCache.h"

namespace vora::registry {

std::unique_ptr<HiveSession>& ActiveSession(RegHive hive) {
    thread_local std::array<std::unique_ptr<HiveSession>, 3> sessions;
    // Indexes by the enum's value, 0 to 2 for the three hives, so the array size must match the
    // enum.
    return sessions[static_cast<size_t>(hive)];
}

DWORD ReadHive(RegHive hive, const ReadFn& fn) {
    if (const HiveSession* s = ActiveSession(hive).get())
        return fn(s->tree);
    std::shared_ptr<const RegTree> tree;
    DWORD rc = CurrentHiveTree(RegHiveFilePath(hive), &tree);
    // A missing file reads as an empty hive, so lookups report not-found instead of an error.
    if (rc == ERROR_FILE_NOT_FOUND)
        return fn(RegTree());
    if (rc != ERROR_SUCCESS)
        return rc;
    return fn(*tree);
}

DWORD WriteHive(RegHive hive, const WriteFn& fn) {
    bool changed = false;
    if (HiveSession* s = ActiveSession(hive).get()) {
        DWORD rc = fn(s->tree, &changed);
        s->dirty = s->dirty || changed;
        return rc;
    }
    std::string path = RegHiveFilePath(hive);
    HiveLock lock;
    if (DWORD rc = lock.Acquire(path, OwnerOnly(hive)); rc != ERROR_SUCCESS)
        return rc;
    RegTree tree;
    if (DWORD rc = LoadHiveFile(path, &tree); rc != ERROR_SUCCESS)
        return rc;
    DWORD rc = fn(tree, &changed);
    // An unchanged tree is not saved, so a write that does nothing leaves the file untouched.
    if (rc != ERROR_SUCCESS || !changed)
        return rc;
    return SaveHiveFile(path, tree, OwnerOnly(hive));
}

}  // namespace vora::registry
