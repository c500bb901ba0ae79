#pragma once
// Tiling of the recording windows that Qt lacks: in rows (one above the other, each the
// full width) or in columns (side by side, each the full height). The last tile takes the
// pixels left over so the tiles cover the area exactly.
#include <QRect>
#include <vector>

enum class TileDirection { kRows, kColumns };

std::vector<QRect> TileRects(const QRect& area, int count, TileDirection direction);
