#pragma once
// The 8x8 pattern brushes and pattern pens of a drawing, one Qt brush for each pattern and
// colours. A PDF writer stores an image for every distinct image a brush brings, so a print
// job shares one of these over all its pages: each tile is one image in the file however
// often it is used.
#include <QBrush>
#include <QRgb>
#include <array>
#include <map>

#include "platform/base/Export.h"
#include "platform/gdi/GdiObjects.h"

namespace vora::gdi {

class VORA_EXPORT PatternInks {
  public:
    // The colour of each pixel of the tile, row by row.
    using Tile = std::array<QRgb, 64>;

    // A monochrome brush pattern in the colours it takes: set bits ink, clear bits paper.
    static Tile TileOf(const std::array<BYTE, 8>& rows, COLORREF ink, COLORREF paper);
    static Tile TileOf(const ColourPattern& pattern);

    // The brush of the tile, made on its first use.
    const QBrush& Brush(const Tile& tile);

  private:
    std::map<Tile, QBrush> brushes_;
};

}  // namespace vora::gdi
