#pragma once
// A region as a set of disjoint rectangles: enough for clip regions (set, intersect,
// subtract) and for framing a region.
#include <vector>

#include "platform/base/Export.h"
#include "platform/gdi/GdiTypes.h"

namespace vora::gdi {

class VORA_EXPORT Region {
  public:
    Region() = default;
    explicit Region(const RECT& r) { Add(r); }

    bool IsEmpty() const { return rects_.empty(); }
    const std::vector<RECT>& Rects() const { return rects_; }
    // The smallest rectangle holding the region; empty (all zero) for an empty region.
    RECT Box() const;
    bool Contains(LONG x, LONG y) const;

    void Intersect(const RECT& r);
    void Intersect(const Region& other);
    void Subtract(const RECT& r);
    void Union(const RECT& r);
    // The pixels of the region within width columns or height rows of its outside: what
    // framing the region paints.
    Region Frame(LONG width, LONG height) const;

    friend bool operator==(const Region&, const Region&) = default;

  private:
    void Add(const RECT& r) {
        if (!IsRectEmpty(r))
            rects_.push_back(r);
    }
    std::vector<RECT> rects_;
};

}  // namespace vora::gdi
