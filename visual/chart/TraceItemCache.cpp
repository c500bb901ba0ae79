/*
 * Decides, for TraceItemCache, each item's scaled position and whether it opens a column, and
 * tracks the widest column so that SelectRange knows how far to reach.
 */
#include "visual/chart/TraceItemCache.h"

#include <limits>

namespace vora::visual {

void TraceColumns::Clear() {
    // The first item after a clear always starts a column.
    lastEnd_ = columnRight_ = columnLeft_ = std::numeric_limits<LONG>::min();
    maxWidth_ = 0;
}

CacheItemPlace TraceColumns::Place(LONG t, LONG width) {
    // A msPerPixel of 0 or below leaves t unscaled; the division truncates toward zero.
    const LONG x = msPerPixel > 0 ? t / msPerPixel : t;
    const int64_t w = width;
    bool newColumn = false;
    // Anchor 1, width 20, x 100, column right 80: 100 > 80 + 10, so a new column starts, with
    // lastEnd 110. Any other anchor never starts a column.
    switch (anchor) {
        case 0:
            newColumn = x > columnRight_;
            lastEnd_ = int64_t{x} + w;
            break;
        case 1:
            newColumn = x > columnRight_ + w / 2;
            lastEnd_ = int64_t{x} + w / 2;
            break;
        case 2:
            newColumn = x > columnRight_ + w;
            lastEnd_ = x;
            break;
        default:
            break;
    }
    if (newColumn) {
        columnLeft_ = lastEnd_;
        columnRight_ = 0;
    }
    // Any stackMode other than 0 or 1 leaves the column's right edge and maxWidth unchanged.
    if (stackMode == 1) {
        columnRight_ = std::max(columnRight_, lastEnd_);
        maxWidth_ = std::max(maxWidth_, columnRight_ - columnLeft_ + w);
    } else if (stackMode == 0 && newColumn) {
        columnRight_ = lastEnd_;
        maxWidth_ = std::max(maxWidth_, w);
    }
    return {x, newColumn};
}

}  // namespace vora::visual
