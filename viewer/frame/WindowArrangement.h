#pragma once
// Arrangements of the recording windows that Qt lacks or gets wrong for them (Qt's cascade
// gives each window its preferred size, which may be a sliver). Every window keeps at least
// `minimum`, so its chart and its title bar stay readable.
#include <QRect>
#include <QSize>
#include <vector>

enum class TileDirection { kRows, kColumns };

// In rows (one above the other, each the full width) or in columns (side by side, each the
// full height); the last tile of a line takes the pixels left over, so the tiles cover the
// area exactly. When the area holds fewer tiles of the minimum in one line than there are
// windows, the windows go into several lines; where even one tile does not fit, tiles keep
// the minimum and reach past the area.
std::vector<QRect> TileRects(const QRect& area, int count, TileDirection direction,
                             const QSize& minimum = QSize());

// Each window `step` pixels right of and below the one before it, all of one size: the area
// less the steps, but never below the minimum. A window that would leave the area starts
// again at its top left corner.
std::vector<QRect> CascadeRects(const QRect& area, int count, int step, const QSize& minimum);
