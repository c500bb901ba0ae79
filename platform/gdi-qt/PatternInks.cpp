/*
 * Builds the 64 pixel colours of an 8x8 tile from either a monochrome bit pattern with ink and
 * paper or a colour pattern, and keeps one QBrush per distinct tile in brushes_, so equal tiles
 * share a brush.
 */
#include "platform/gdi-qt/PatternInks.h"

#include <QImage>

#include "platform/gdi-qt/QtFont.h"

namespace vora::gdi {

PatternInks::Tile PatternInks::TileOf(const std::array<BYTE, 8>& rows, COLORREF ink,
                                      COLORREF paper) {
    const QRgb on = ToQColor(ink).rgb(), off = ToQColor(paper).rgb();
    Tile tile{};
    for (size_t i = 0; i < tile.size(); ++i)
        tile[i] = (rows[i / 8] & (0x80 >> (i % 8))) ? on : off;
    return tile;
}

PatternInks::Tile PatternInks::TileOf(const ColourPattern& pattern) {
    Tile tile{};
    for (size_t i = 0; i < tile.size(); ++i)
        tile[i] = ToQColor(pattern[i]).rgb();
    return tile;
}

const QBrush& PatternInks::Brush(const Tile& tile) {
    auto it = brushes_.find(tile);
    if (it == brushes_.end()) {
        QImage image(8, 8, QImage::Format_RGB32);
        for (int i = 0; i < 64; ++i)
            image.setPixel(i % 8, i / 8, tile[static_cast<size_t>(i)]);
        // std::map never moves its elements, so the returned reference stays valid after later
        // insertions.
        it = brushes_.emplace(tile, QBrush(image)).first;
    }
    return it->second;
}

}  // namespace vora::gdi
