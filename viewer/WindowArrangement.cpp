/*
 * Cuts an area into count equal strips, one under another for rows or side by side for columns,
 * starting at its top or left edge.
 */
#include "viewer/WindowArrangement.h"

std::vector<QRect> TileRects(const QRect& area, int count, TileDirection direction) {
    std::vector<QRect> tiles;
    if (count <= 0 || area.isEmpty()) {
        return tiles;
    }
    const bool rows = direction == TileDirection::kRows;
    const int length = rows ? area.height() : area.width();
    const int step = length / count;
    for (int i = 0; i < count; ++i) {
        const int start = i * step;
        // With a height of 100 and three tiles, the step is 33 and the tiles are 33, 33 and 34
        // high.
        const int size = i + 1 == count ? length - start : step;
        tiles.push_back(rows ? QRect(area.left(), area.top() + start, area.width(), size)
                             : QRect(area.left() + start, area.top(), size, area.height()));
    }
    return tiles;
}
