#include "platform/registry/RegHiveAccess.h"

#include <array>
#include <map>
#include <memory>
#include <mutex>

#include "platform/registry/RegError.h"
#include "platform/registry/RegHiveFormat.h"

namespace vora::registry {

HiveSession*& ActiveSession(RegHive hive) {
    thread_local std::array<HiveSession*, 3> sessions{};
    return sessions[static_cast<size_t>(hive)];
}

namespace {

// The last parsed tree of each hive file with the text it was parsed from. Every read still
// reads the file; only when its text is exactly the cached one is the parse skipped, so a
// reader always sees the hive as it is on disk (creating an object reads the hives dozens of
// times, and parsing dominated loading a small recording).
class ParsedHiveCache {
  public:
    std::shared_ptr<const RegTree> Find(const std::string& path, const std::string& text) {
        std::lock_guard lock(mutex_);
        auto it = entries_.find(path);
        return it != entries_.end() && it->second.text == text ? it->second.tree : nullptr;
    }
    void Keep(const std::string& path, std::string text, std::shared_ptr<const RegTree> tree) {
        std::lock_guard lock(mutex_);
        if (entries_.size() >= kMaxEntries && !entries_.contains(path))
            entries_.clear();  // tests make many private registries; keep the cache small
        entries_[path] = Entry{std::move(text), std::move(tree)};
    }

  private:
    static constexpr size_t kMaxEntries = 16;
    struct Entry {
        std::string text;
        std::shared_ptr<const RegTree> tree;
    };
    std::mutex mutex_;
    std::map<std::string, Entry> entries_;
};

ParsedHiveCache& Cache() {
    static ParsedHiveCache cache;
    return cache;
}

}  // namespace

DWORD ReadHive(RegHive hive, const ReadFn& fn) {
    if (HiveSession* s = ActiveSession(hive))
        return fn(s->tree);
    const std::string path = RegHiveFilePath(hive);
    std::string text;
    DWORD rc = ReadHiveText(path, &text);
    if (rc == ERROR_FILE_NOT_FOUND)
        return fn(RegTree());
    if (rc != ERROR_SUCCESS)
        return rc;
    std::shared_ptr<const RegTree> tree = Cache().Find(path, text);
    if (!tree) {
        auto parsed = std::make_shared<RegTree>();
        if (rc = ParseHive(text, parsed.get()); rc != ERROR_SUCCESS)
            return rc;
        tree = parsed;
        Cache().Keep(path, std::move(text), tree);
    }
    return fn(*tree);
}

DWORD WriteHive(RegHive hive, const WriteFn& fn) {
    bool changed = false;
    if (HiveSession* s = ActiveSession(hive)) {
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
    if (rc != ERROR_SUCCESS || !changed)
        return rc;
    return SaveHiveFile(path, tree, OwnerOnly(hive));
}

}  // namespace vora::registry
