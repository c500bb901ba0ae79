#pragma once
// The time-sorted event list of a track: one contiguous array of {time, value} entries.
// Events with equal times stay in the order they were added; adding in time order only
// ever appends. Lookups and selections use binary search on the times.
#include <algorithm>
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

#include "platform/com/WinTypes.h"

namespace vora::store {

// A half-open run [first, end) of positions in an event array.
struct EventRun {
    size_t first = 0;
    size_t end = 0;
    bool Empty() const { return first == end; }
    size_t Count() const { return end - first; }
    friend bool operator==(const EventRun&, const EventRun&) = default;
};

template <class T>
struct EventEntry {
    LONG time;
    T value;
};

template <class T>
class EventArray {
  public:
    using Entry = EventEntry<T>;

    size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    const Entry& operator[](size_t i) const { return entries_[i]; }
    Entry& operator[](size_t i) { return entries_[i]; }
    // -1 for an empty array.
    LONG LastEventTime() const { return lastEventTime_; }
    LONG ChangeCount() const { return changeCount_; }
    size_t CapacityBytes() const { return entries_.capacity() * sizeof(Entry); }

    // Places the event after every event with a time less than or equal to t. Throws
    // std::bad_alloc when the array cannot grow, leaving it unchanged.
    size_t Add(LONG t, T value) {
        size_t pos = entries_.size();
        if (entries_.empty() || entries_.back().time <= t) {
            entries_.push_back(Entry{t, std::move(value)});
            lastEventTime_ = t;
        } else {
            // Walk back over the later events; short when events arrive nearly in order.
            while (pos > 0 && entries_[pos - 1].time > t)
                --pos;
            entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(pos),
                            Entry{t, std::move(value)});
        }
        ++changeCount_;
        return pos;
    }

    // The first entry whose time is not less than t.
    size_t LowerBound(LONG t, size_t from = 0) const {
        auto it =
            std::lower_bound(entries_.begin() + static_cast<std::ptrdiff_t>(from), entries_.end(),
                             t, [](const Entry& e, LONG v) { return e.time < v; });
        return static_cast<size_t>(it - entries_.begin());
    }

    // The first entry with exactly time t, or Size() when there is none.
    size_t Find(LONG t) const {
        size_t i = LowerBound(t);
        return i < entries_.size() && entries_[i].time == t ? i : entries_.size();
    }

    // Every event with t1 <= time <= t2 and the first event after t2; nothing when no event
    // lies at or after t1. Widened (for drawing): also one event before t1 and a second
    // event after t2.
    EventRun Select(LONG t1, LONG t2, bool widen) const {
        size_t n = entries_.size();
        size_t first = LowerBound(t1);
        if (first == n)
            return EventRun{n, n};
        size_t end = UpperBoundFrom(first, t2);
        if (end != n)
            ++end;
        if (widen) {
            if (first != 0)
                --first;
            if (end != n)
                ++end;
        }
        return EventRun{first, end};
    }

    EventRun All() const { return EventRun{0, entries_.size()}; }

  private:
    // The first entry at or after `from` whose time is greater than t. A selection is short
    // next to the whole track, so the search gallops from `from` before it bisects, touching
    // only the memory near the run.
    size_t UpperBoundFrom(size_t from, LONG t) const {
        size_t n = entries_.size();
        size_t lo = from, step = 1;
        while (lo + step < n && entries_[lo + step].time <= t) {
            lo += step;
            step *= 2;
        }
        size_t hi = std::min(n, lo + step);
        auto it = std::upper_bound(entries_.begin() + static_cast<std::ptrdiff_t>(lo),
                                   entries_.begin() + static_cast<std::ptrdiff_t>(hi), t,
                                   [](LONG v, const Entry& e) { return v < e.time; });
        return static_cast<size_t>(it - entries_.begin());
    }

    std::vector<Entry> entries_;
    LONG lastEventTime_ = -1;
    LONG changeCount_ = 0;
};

}  // namespace vora::store
