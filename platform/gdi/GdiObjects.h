#pragma once
// Pens, brushes and fonts: immutable descriptions shared by reference. A device context
// holds a reference to what is selected into it, so releasing a selected object is never a
// dangling handle; identity (the pointer) is what "restore what you selected" compares.
#include <array>
#include <memory>
#include <string>

#include "platform/gdi/GdiTypes.h"

namespace vora::gdi {

enum class PenType { Cosmetic, Geometric };
enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Null };

struct PenDesc {
    PenType type = PenType::Cosmetic;
    PenStyle style = PenStyle::Solid;
    LONG width = 1;  // logical units; cosmetic pens are always one pixel wide
    COLORREF color = RGB(0, 0, 0);
    bool roundEnds = false;  // round caps and joins (geometric pens)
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
    LONG height = 13;  // pixels (character cell height)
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

using PenPtr = std::shared_ptr<const Pen>;
using BrushPtr = std::shared_ptr<const Brush>;
using FontPtr = std::shared_ptr<const Font>;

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

// The stock objects: one shared instance each, selected into every new device context.
enum class StockPenId { Black, White, Null };
enum class StockBrushId { White, Black, Null };
PenPtr StockPen(StockPenId id);
BrushPtr StockBrush(StockBrushId id);
FontPtr StockFont();  // the system font

}  // namespace vora::gdi
