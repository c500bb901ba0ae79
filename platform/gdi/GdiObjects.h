#pragma once
// Pens, brushes and fonts: immutable descriptions shared by reference. A device context
// holds a reference to what is selected into it, so releasing a selected object is never a
// dangling handle; identity (the pointer) is what "restore what you selected" compares.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Export.h"
#include "platform/gdi/GdiTypes.h"

namespace vora::gdi {

enum class PenType { Cosmetic, Geometric };
enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Null };

// An 8x8 colour pattern, row by row, aligned to the brush origin like a pattern brush.
using ColourPattern = std::array<COLORREF, 64>;

struct PenDesc {
    PenType type = PenType::Cosmetic;
    PenStyle style = PenStyle::Solid;
    LONG width = 1;  // logical units; cosmetic pens are always one pixel wide
    COLORREF color = RGB(0, 0, 0);
    bool roundEnds = false;  // round caps and joins (geometric pens)
    // A geometric pen painted with fixed colours instead of its colour (the printed minor
    // grid lines); the text and background colours play no part.
    std::optional<ColourPattern> pattern = std::nullopt;
    friend bool operator==(const PenDesc&, const PenDesc&) = default;
};

enum class BrushStyle { Solid, Pattern, Null };

struct BrushDesc {
    BrushStyle style = BrushStyle::Solid;
    COLORREF color = RGB(255, 255, 255);
    // 8x8 monochrome pattern, one byte per row, bit 7 the leftmost pixel; set bits take the
    // text colour and clear bits the background colour current when the brush is used.
    std::array<BYTE, 8> pattern{};
    friend bool operator==(const BrushDesc&, const BrushDesc&) = default;
};

struct FontDesc {
    // Pixels: the character cell height when positive, the character height without the
    // internal leading (the em size) when negative: a font of a point size takes
    // -PointSizeToPixels(size).
    LONG height = 13;
    LONG weight = 400;
    bool italic = false;
    bool underline = false;
    LONG escapement = 0;  // tenths of degrees, counter-clockwise
    std::string face = "Arial";
    friend bool operator==(const FontDesc&, const FontDesc&) = default;
};

struct Pen {
    PenDesc desc;
};
struct Brush {
    BrushDesc desc;
};
struct Font {
    FontDesc desc;
};

// A small picture drawn at its own size (the 16x16 event icons): 0xAARRGGBB pixels, row by
// row, not premultiplied; alpha 0 leaves the device as it was. The name only tells images
// apart in a recording DC's log.
struct Image {
    LONG width = 0;
    LONG height = 0;
    std::vector<uint32_t> argb = {};
    std::string name = {};
};

using PenPtr = std::shared_ptr<const Pen>;
using BrushPtr = std::shared_ptr<const Brush>;
using FontPtr = std::shared_ptr<const Font>;
using ImagePtr = std::shared_ptr<const Image>;

inline PenPtr CreatePen(const PenDesc& d) {
    return std::make_shared<const Pen>(Pen{d});
}
inline BrushPtr CreateBrush(const BrushDesc& d) {
    return std::make_shared<const Brush>(Brush{d});
}
inline BrushPtr CreateSolidBrush(COLORREF c) {
    return CreateBrush(BrushDesc{BrushStyle::Solid, c, {}});
}
inline FontPtr CreateFont(const FontDesc& d) {
    return std::make_shared<const Font>(Font{d});
}

// Null when the size is not positive or the pixels do not fill it.
VORA_EXPORT ImagePtr CreateImage(LONG width, LONG height, std::vector<uint32_t> argb,
                                 std::string name);

// The pixel height of a font size in 1/10000 point, realised at the 96-dpi screen reference
// on every device, so a label drops out below the same size on screen and on paper.
constexpr LONG PointSizeToPixels(LONG tenThousandthsOfPoint) {
    return MulDiv(tenThousandthsOfPoint, 96, 720000);
}

// The stock objects: one shared instance each, selected into every new device context.
enum class StockPenId { Black, White, Null };
enum class StockBrushId { White, Black, Gray, Null };
VORA_EXPORT PenPtr StockPen(StockPenId id);
VORA_EXPORT BrushPtr StockBrush(StockBrushId id);
VORA_EXPORT FontPtr StockFont();  // the system font

}  // namespace vora::gdi
