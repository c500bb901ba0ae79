#include "platform/registry/RegHiveCache.h"

#include <ctime>
#include <map>
#include <mutex>
#include <utility>

#include "platform/registry/RegError.h"
#include "platform/registry/RegHiveFile.h"
#include "platform/registry/RegHiveFormat.h"

namespace vora::registry {
namespace {

// File times tick coarsely: a change made in the same tick as the one before it leaves the
// times as they were. A file whose last change lies this far before it was opened cannot be
// changed again without its times moving, so its stamp alone tells that it is unchanged.
constexpr time_t kSettleSeconds = 2;

bool SettledBefore(const HiveFileStamp& stamp, const timespec& opened) {
    return stamp.changed.tv_sec + kSettleSeconds <= opened.tv_sec &&
           stamp.modified.tv_sec + kSettleSeconds <= opened.tv_sec;
}

class ParsedHiveCache {
  public:
    DWORD Get(const std::string& path, std::shared_ptr<const RegTree>* out) {
        HiveFileStamp now;
        if (StatHiveFile(path, &now) == ERROR_SUCCESS) {
            std::lock_guard lock(mutex_);
            auto it = entries_.find(path);
            // The entry holds its file open, so an equal stamp is the same file, not a new
            // one that took over a freed inode number.
            if (it != entries_.end() && it->second.settled && it->second.file.Stamp() == now) {
                *out = it->second.tree;
                return ERROR_SUCCESS;
            }
        }
        timespec opened{};
        ::clock_gettime(CLOCK_REALTIME, &opened);
        OpenHiveText file;
        if (DWORD rc = file.Read(path); rc != ERROR_SUCCESS)
            return rc;
        std::shared_ptr<const RegTree> tree = SameText(path, file.Text());
        if (!tree) {
            auto parsed = std::make_shared<RegTree>();
            if (DWORD rc = ParseHive(file.Text(), parsed.get()); rc != ERROR_SUCCESS)
                return rc;
            tree = std::move(parsed);
        }
        const bool settled = SettledBefore(file.Stamp(), opened);
        Keep(path, Entry{std::move(file), tree, settled});
        *out = std::move(tree);
        return ERROR_SUCCESS;
    }

  private:
    static constexpr size_t kMaxEntries = 16;
    struct Entry {
        OpenHiveText file;
        std::shared_ptr<const RegTree> tree;
        bool settled = false;
    };

    std::shared_ptr<const RegTree> SameText(const std::string& path, const std::string& text) {
        std::lock_guard lock(mutex_);
        auto it = entries_.find(path);
        return it != entries_.end() && it->second.file.Text() == text ? it->second.tree
                                                                      : nullptr;
    }
    void Keep(const std::string& path, Entry entry) {
        std::lock_guard lock(mutex_);
        if (entries_.size() >= kMaxEntries && !entries_.contains(path))
            entries_.clear();  // tests make many private registries; keep the cache small
        entries_.insert_or_assign(path, std::move(entry));
    }

    std::mutex mutex_;
    std::map<std::string, Entry> entries_;
};

}  // namespace

DWORD CurrentHiveTree(const std::string& path, std::shared_ptr<const RegTree>* tree) {
    static ParsedHiveCache cache;
    return cache.Get(path, tree);
}

}  // namespace vora::registry
