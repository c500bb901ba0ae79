#pragma once
// The time-sorted event list of a track: {time, value} entries in fixed-size chunks, so an
// appended event never moves the ones already held and a long load never copies them.
// Events with equal times stay in the order they were added; adding in time order only
// ever appends. Lookups and selections use binary search on the times.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/WinTypes.h"
#include "store/EventChunk.h"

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
    // Shifting events for an out-of-order add must not fail halfway.
    static_assert(alignof(Entry) <= alignof(std::max_align_t));
    static_assert(std::is_nothrow_move_constructible_v<Entry> &&
                  std::is_nothrow_move_assignable_v<Entry>);

    // A power of two entries of about 32 KiB: small enough for the heap to reuse freed chunks,
    // and a chunk's unused tail stays untouched memory.
    static constexpr size_t kChunkEntries =
        std::bit_floor(std::max<size_t>(1, 32768 / sizeof(Entry)));

    EventArray() = default;
    EventArray(EventArray&& other) noexcept
        : chunks_(std::move(other.chunks_)),
          size_(std::exchange(other.size_, 0)),
          lastEventTime_(std::exchange(other.lastEventTime_, -1)),
          changeCount_(std::exchange(other.changeCount_, 0)),
          tail_(std::exchange(other.tail_, nullptr)),
          tailEnd_(std::exchange(other.tailEnd_, nullptr)) {
        other.chunks_.clear();
    }
    EventArray& operator=(EventArray&&) = delete;
    ~EventArray() {
        for (size_t i = 0; i < size_; ++i)
            std::destroy_at(&(*this)[i]);
        for (Entry* chunk : chunks_)
            FreeEventChunk(chunk, kChunkEntries * sizeof(Entry));
    }

    size_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }
    const Entry& operator[](size_t i) const {
        return chunks_[i / kChunkEntries][i % kChunkEntries];
    }
    Entry& operator[](size_t i) { return chunks_[i / kChunkEntries][i % kChunkEntries]; }
    // -1 for an empty array.
    LONG LastEventTime() const { return lastEventTime_; }
    LONG ChangeCount() const { return changeCount_; }
    size_t CapacityBytes() const {
        return chunks_.size() * kChunkEntries * sizeof(Entry) + chunks_.capacity() * sizeof(Entry*);
    }

    // Places the event after every event with a time less than or equal to t. Throws
    // std::bad_alloc when the array cannot grow, leaving it unchanged.
    size_t Add(LONG t, T value) {
        // A load adds nearly every event at the end: that path stays small and inline, the
        // rest (a new chunk, an event out of order) is called only when it is needed.
        if (size_ != 0 && lastEventTime_ > t) [[unlikely]]
            return Insert(t, std::move(value));
        Append(Entry{t, std::move(value)});
        lastEventTime_ = t;
        ++changeCount_;
        return size_ - 1;
    }

    // The first entry whose time is not less than t.
    size_t LowerBound(LONG t, size_t from = 0) const {
        return PartitionPoint(from, size_, [t](const Entry& e) { return e.time < t; });
    }

    // The first entry with exactly time t, or Size() when there is none.
    size_t Find(LONG t) const {
        size_t i = LowerBound(t);
        return i < size_ && (*this)[i].time == t ? i : size_;
    }

    // Every event with t1 <= time <= t2 and the first event after t2; nothing when no event
    // lies at or after t1. Widened (for drawing): also one event before t1 and a second
    // event after t2.
    EventRun Select(LONG t1, LONG t2, bool widen) const {
        size_t n = size_;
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

    EventRun All() const { return EventRun{0, size_}; }

  private:
    // Constructs the entry at the end; a chunk that cannot be had leaves the array unchanged.
    template <class E>
    void Append(E&& entry) {
        if (tail_ == tailEnd_) [[unlikely]]
            Grow();
        new (tail_) Entry(std::forward<E>(entry));
        ++tail_;
        ++size_;
    }

    // Makes room for the next entry: a new chunk, the only point where adding can fail.
    [[gnu::noinline]] void Grow() {
        // Room in the table first, so that the push cannot throw and lose the chunk.
        if (chunks_.size() == chunks_.capacity())
            chunks_.reserve(std::max<size_t>(16, 2 * chunks_.size()));
        // A track that filled a chunk is a long one and fills the next as well; the first
        // chunk of a short track is written only as far as it goes.
        auto* chunk = static_cast<Entry*>(
            AllocateEventChunk(kChunkEntries * sizeof(Entry), !chunks_.empty()));
        chunks_.push_back(chunk);
        tail_ = chunk;
        tailEnd_ = chunk + kChunkEntries;
    }

    // Places an event that is earlier than the last one after every event with a time less
    // than or equal to t; the walk back is short when events arrive nearly in order.
    [[gnu::noinline]] size_t Insert(LONG t, T value) {
        size_t pos = size_;
        while (pos > 0 && (*this)[pos - 1].time > t)
            --pos;
        Append(std::move((*this)[size_ - 1]));
        for (size_t i = size_ - 2; i > pos; --i)
            (*this)[i] = std::move((*this)[i - 1]);
        (*this)[pos] = Entry{t, std::move(value)};
        ++changeCount_;
        return pos;
    }

    // The first position in [lo, hi) whose entry fails `before`, the entries being
    // partitioned by it.
    template <class Before>
    size_t PartitionPoint(size_t lo, size_t hi, Before before) const {
        while (lo < hi) {
            size_t mid = lo + (hi - lo) / 2;
            if (before((*this)[mid]))
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    }

    // The first entry at or after `from` whose time is greater than t. A selection is short
    // next to the whole track, so the search gallops from `from` before it bisects, touching
    // only the memory near the run.
    size_t UpperBoundFrom(size_t from, LONG t) const {
        size_t n = size_;
        size_t lo = from, step = 1;
        while (lo + step < n && (*this)[lo + step].time <= t) {
            lo += step;
            step *= 2;
        }
        return PartitionPoint(lo, std::min(n, lo + step),
                              [t](const Entry& e) { return e.time <= t; });
    }

    std::vector<Entry*> chunks_;
    size_t size_ = 0;
    LONG lastEventTime_ = -1;  // the last entry's time: an insert never moves the last one
    LONG changeCount_ = 0;
    // The next free place in the last chunk and that chunk's end; equal when it is full.
    Entry* tail_ = nullptr;
    Entry* tailEnd_ = nullptr;
};

}  // namespace vora::store
