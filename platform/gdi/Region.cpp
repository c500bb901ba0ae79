/*
 * Keeps a region as rectangles that never overlap. Subtract splits each piece around a cut into up
 * to four bands, and Union cuts the new rectangle out of every piece before appending it whole.
 * Both Intersect overloads clip piece by piece and drop empty results, and Frame is built from
 * these operations.
 */
#include "platform/gdi/Region.h"

#include <algorithm>

namespace vora::gdi {

RECT Region::Box() const {
    if (rects_.empty())
        return RECT{};
    RECT b = rects_.front();
    for (const RECT& r : rects_) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

bool Region::Contains(LONG x, LONG y) const {
    return std::any_of(rects_.begin(), rects_.end(), [&](const RECT& r) {
        // Half-open: {0,0,10,10} holds (9,9) but not (10,10).
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    });
}

void Region::Intersect(const RECT& r) {
    std::vector<RECT> out;
    for (const RECT& a : rects_) {
        RECT i = IntersectRects(a, r);
        if (!IsRectEmpty(i))
            out.push_back(i);
    }
    rects_ = std::move(out);
}

void Region::Intersect(const Region& other) {
    std::vector<RECT> out;
    for (const RECT& a : rects_)
        for (const RECT& b : other.rects_) {
            RECT i = IntersectRects(a, b);
            if (!IsRectEmpty(i))
                out.push_back(i);
        }
    rects_ = std::move(out);
}

void Region::Subtract(const RECT& cut) {
    std::vector<RECT> out;
    for (const RECT& a : rects_) {
        RECT i = IntersectRects(a, cut);
        if (IsRectEmpty(i)) {
            out.push_back(a);
            continue;
        }
        // Up to four pieces: the bands above and below the cut, and left and right of it.
        const RECT pieces[] = {{a.left, a.top, a.right, i.top},
                               {a.left, i.bottom, a.right, a.bottom},
                               {a.left, i.top, i.left, i.bottom},
                               {i.right, i.top, a.right, i.bottom}};
        for (const RECT& p : pieces)
            if (!IsRectEmpty(p))
                out.push_back(p);
    }
    rects_ = std::move(out);
}

void Region::Union(const RECT& r) {
    if (IsRectEmpty(r))
        return;
    // Cutting r out first leaves nothing already there for the appended r to overlap.
    Subtract(r);
    rects_.push_back(r);
}

Region Region::Frame(LONG width, LONG height) const {
    if (IsEmpty() || width <= 0 || height <= 0)
        return Region();
    const RECT box = Box();
    // The grown box minus every piece is the region's outside, holes included; each outside piece
    // grown back by width and height, then intersected with the region, keeps the pixels within
    // reach of the outside.
    Region outside(
        RECT{box.left - width, box.top - height, box.right + width, box.bottom + height});
    for (const RECT& r : rects_)
        outside.Subtract(r);
    Region near;
    for (const RECT& r : outside.rects_)
        near.Union(RECT{r.left - width, r.top - height, r.right + width, r.bottom + height});
    Region frame = *this;
    frame.Intersect(near);
    return frame;
}

}  // namespace vora::gdi
