/*
 * Computes window rectangles as pure geometry. TileRects works everything out for rows, mirrors
 * the axes for columns, and uses Split to share out each axis. CascadeRects steps equal-size
 * windows diagonally and wraps back to the corner when they run out of room.
 */
#include "viewer/frame/WindowArrangement.h"

#include <algorithm>

namespace {

// Splits `length` pixels from `start` into `count` parts; the last takes what is left, none
// is shorter than `least`.
std::vector<std::pair<int, int>> Split(int start, int length, int count, int least) {
    std::vector<std::pair<int, int>> parts;
    // Each part is at least `least`, so a tight area is overrun: Split(0, 100, 3, 40) gives
    // (0,40), (40,40), (80,40). count must be positive, and both callers guarantee that.
    const int step = std::max(length / count, least);
    for (int i = 0; i < count; ++i) {
        const int from = start + i * step;
        const int size = i + 1 == count ? std::max(start + length - from, least) : step;
        parts.emplace_back(from, size);
    }
    return parts;
}

// The rectangle with its axes swapped.
QRect Mirrored(const QRect& r) {
    return {r.top(), r.left(), r.height(), r.width()};
}

}  // namespace

std::vector<QRect> TileRects(const QRect& area, int count, TileDirection direction,
                             const QSize& minimum) {
    std::vector<QRect> tiles;
    if (count <= 0 || area.isEmpty()) {
        return tiles;
    }
    // Worked out for rows; columns are the same with the axes swapped.
    const bool rows = direction == TileDirection::kRows;
    const QRect along = rows ? area : Mirrored(area);
    const QSize least = rows ? minimum : minimum.transposed();
    // This is how many tiles of the minimum height fit in one line, clamped to 1..count; with no
    // minimum, all tiles go in one line. For example, height 500, minimum 200 and count 5 give 2
    // per line and 3 lines.
    const int perLine =
        std::clamp(least.height() > 0 ? along.height() / least.height() : count, 1, count);
    const int lines = (count + perLine - 1) / perLine;
    const auto lineParts = Split(along.left(), along.width(), lines, least.width());
    for (int line = 0; line < lines; ++line) {
        // The last line holds the remainder: with 5 tiles and 2 per line, it holds 1.
        const int inLine = std::min(perLine, count - line * perLine);
        for (const auto& [top, height] :
             Split(along.top(), along.height(), inLine, least.height())) {
            const QRect tile(lineParts[line].first, top, lineParts[line].second, height);
            tiles.push_back(rows ? tile : Mirrored(tile));
        }
    }
    return tiles;
}

std::vector<QRect> CascadeRects(const QRect& area, int count, int step, const QSize& minimum) {
    std::vector<QRect> windows;
    if (count <= 0 || area.isEmpty()) {
        return windows;
    }
    step = std::max(step, 1);
    // For example, an 800x600 area with 4 windows and step 30 gives each window 710x510, unless
    // the minimum is larger.
    const int width = std::max(minimum.width(), area.width() - (count - 1) * step);
    const int height = std::max(minimum.height(), area.height() - (count - 1) * step);
    // room is how far a window can shift before it leaves the area. places counts the offsets that
    // fit, and window i takes offset (i mod places)*step. With 710x510 in 800x600, room is 90 and
    // places is 4; with room 0, every window shares the corner.
    const int room = std::min(area.width() - width, area.height() - height);
    const int places = std::max(room, 0) / step + 1;
    for (int i = 0; i < count; ++i) {
        const int offset = (i % places) * step;
        windows.emplace_back(area.left() + offset, area.top() + offset, width, height);
    }
    return windows;
}
