#pragma once
// Fires to a copy of a connection point's sinks that is refreshed only when the connections
// change, so that reporting a record costs one atomic load and the sink's own call instead
// of a locked snapshot with a reference per sink. The rules stay those of
// ConnectionPoint::Fire: sinks in connection order, one unadvised meanwhile is skipped, an
// exception leaves through here. A call that comes from inside a sink takes the general path.
#include <cstdint>
#include <vector>

#include "platform/com/ConnectionPoint.h"

namespace vora::parser {

template <class Sink>
class SinkCache {
  public:
    explicit SinkCache(ConnectionPoint<Sink>& point) : point_(point) {}

    template <class F>
    void Fire(F&& call) {
        if (firing_) {
            point_.Fire(call);
            return;
        }
        const uint64_t changes = point_.ChangeCount();
        if (!valid_ || changes != changes_) {
            sinks_ = point_.Sinks();
            changes_ = changes;
            valid_ = true;
        }
        FiringScope scope(firing_);
        for (const typename ConnectionPoint<Sink>::SinkEntry& entry : sinks_) {
            if (point_.ChangeCount() != changes && !point_.IsConnected(entry.cookie))
                continue;
            call(*entry.sink);
        }
    }

    // Drops the copy and the references it holds; from inside a sink, once the walk is over.
    void Release() {
        valid_ = false;
        if (!firing_)
            sinks_ = {};
    }

  private:
    struct FiringScope {
        explicit FiringScope(bool& flag) : flag_(flag) { flag_ = true; }
        ~FiringScope() { flag_ = false; }
        bool& flag_;
    };

    ConnectionPoint<Sink>& point_;
    std::vector<typename ConnectionPoint<Sink>::SinkEntry> sinks_;
    uint64_t changes_ = 0;
    bool valid_ = false;
    bool firing_ = false;
};

}  // namespace vora::parser
