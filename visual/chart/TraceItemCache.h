#pragma once
// The drawable items of an event-like trace, laid out along the time axis at one time
// scale and grouped into columns where they would overlap. Items are kept in the order they
// were inserted, which is the order of time, so a paint finds the items of its columns by
// bisection.
//
// Positions are scaled time (ms / scale, truncated toward zero). An item's anchor tells
// where it lies relative to its position: 0 it starts there, 1 it is centred there, 2 it
// ends there. A later item that would overlap the current column joins it (stackMode 1
// widens the column to the right edge of every item in it; stackMode 0 keeps the column at
// its first item) instead of starting a new one.
#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/base/WinTypes.h"

namespace vora::visual {

// What an item of the cache carries besides its own content.
struct CacheItemPlace {
    LONG x = 0;                // position in scaled time
    bool columnStart = false;  // the item begins a new column
};

// The column rules of the cache, apart from its items.
class TraceColumns {
  public:
    TraceColumns() { Clear(); }

    // Forgets the columns; scale, stack mode and anchor stay.
    void Clear();
    // The place of an item at time t (ms) that is `width` pixels wide, and the columns
    // moved on past it.
    CacheItemPlace Place(LONG t, LONG width);

    LONG msPerPixel = 1;  // of the layout
    LONG stackMode = 0;   // 0 or 1
    LONG anchor = 0;      // 0, 1 or 2
    // How far SelectRange reaches beyond its range on both sides.
    int64_t MaxWidth() const { return maxWidth_; }

  private:
    int64_t lastEnd_ = 0;
    int64_t columnRight_ = 0;
    int64_t columnLeft_ = 0;
    int64_t maxWidth_ = 0;
};

// `Item` derives from CacheItemPlace.
template <class Item>
class TraceItemCache {
  public:
    void Clear() {
        columns_.Clear();
        items_.clear();
    }

    // Room for that many items, made once rather than by growing (a long log's layout).
    void Reserve(size_t count) { items_.reserve(count); }

    void Insert(LONG t, LONG width, Item item) {
        static_cast<CacheItemPlace&>(item) = columns_.Place(t, width);
        items_.push_back(std::move(item));
    }

    // The items whose columns may reach into [from, to] (scaled time): those from the first
    // at or after from - maxWidth up to the last at or before to + maxWidth.
    std::span<const Item> SelectRange(LONG from, LONG to) const {
        const int64_t low = int64_t{from} - columns_.MaxWidth();
        const int64_t high = int64_t{to} + columns_.MaxWidth();
        const auto begin = std::partition_point(items_.begin(), items_.end(),
                                                [&](const Item& i) { return i.x < low; });
        const auto end =
            std::partition_point(begin, items_.end(), [&](const Item& i) { return i.x <= high; });
        return {begin, end};
    }

    std::span<const Item> Items() const { return items_; }
    TraceColumns& Columns() { return columns_; }
    const TraceColumns& Columns() const { return columns_; }

  private:
    TraceColumns columns_;
    std::vector<Item> items_;
};

}  // namespace vora::visual
