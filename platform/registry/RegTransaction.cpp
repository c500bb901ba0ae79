/*
 * Locks and loads each listed hive that this thread does not already hold, publishes it through
 * ActiveSession and records it in owned_; Commit and Release later end exactly those sessions. A
 * hive held by an outer transaction is skipped, so only its outermost owner saves or drops it.
 */
#include "platform/registry/RegTransaction.h"

#include <algorithm>
#include <memory>

#include "platform/registry/RegHiveAccess.h"

using vora::registry::ActiveSession;
using vora::registry::HiveSession;

RegTransaction::RegTransaction(std::initializer_list<RegHive> hives) {
    // A fixed order, so two transactions over the same hives never wait for each other.
    std::vector<RegHive> order(hives);
    std::sort(order.begin(), order.end());
    order.erase(std::unique(order.begin(), order.end()), order.end());
    for (RegHive hive : order) {
        // Such a hive stays out of owned_, so this transaction's Commit and Release never touch
        // it.
        if (ActiveSession(hive))
            continue;  // an outer transaction holds it
        auto s = std::make_unique<HiveSession>();
        s->path = RegHiveFilePath(hive);
        DWORD rc = s->lock.Acquire(s->path, vora::registry::OwnerOnly(hive));
        if (rc == ERROR_SUCCESS)
            rc = vora::registry::LoadHiveFile(s->path, &s->tree);
        if (rc != ERROR_SUCCESS) {
            status_ = rc;
            Release();
            return;
        }
        ActiveSession(hive) = std::move(s);
        owned_.push_back(hive);
    }
}

RegTransaction::~RegTransaction() {
    Release();
}

void RegTransaction::Release() {
    for (RegHive h : owned_)
        ActiveSession(h).reset();
    owned_.clear();
}

DWORD RegTransaction::Commit() {
    DWORD result = status_;
    for (RegHive h : owned_) {
        // Moving the session out ends it for this thread; it is destroyed with its lock at the end
        // of each iteration, even when unchanged.
        std::unique_ptr<HiveSession> s = std::move(ActiveSession(h));
        if (!s->dirty)
            continue;
        DWORD rc = vora::registry::SaveHiveFile(s->path, s->tree, vora::registry::OwnerOnly(h));
        // The result is status_ if that failed, otherwise the first save error; later hives are
        // still saved.
        if (result == ERROR_SUCCESS)
            result = rc;
    }
    owned_.clear();
    return result;
}
