/*
 * Supplies the shared stock pens, brushes and font, and the checked image constructor. Each stock
 * object is a function-local static built on the first call. Every later call hands back the same
 * pointer, so identity checks on selections see the objects as equal.
 */
#include "platform/gdi/GdiObjects.h"

namespace vora::gdi {

PenPtr StockPen(StockPenId id) {
    static const PenPtr black = CreatePen(PenDesc{});
    static const PenPtr white = CreatePen(PenDesc{.color = RGB(255, 255, 255)});
    static const PenPtr null = CreatePen(PenDesc{.style = PenStyle::Null});
    // An id outside the listed values falls out of the switch to the black pen, as Black does.
    switch (id) {
        case StockPenId::White:
            return white;
        case StockPenId::Null:
            return null;
        case StockPenId::Black:
            break;
    }
    return black;
}

BrushPtr StockBrush(StockBrushId id) {
    static const BrushPtr white = CreateSolidBrush(RGB(255, 255, 255));
    static const BrushPtr black = CreateSolidBrush(RGB(0, 0, 0));
    static const BrushPtr gray = CreateSolidBrush(RGB(128, 128, 128));
    static const BrushPtr null = CreateBrush(BrushDesc{.style = BrushStyle::Null});
    // As with pens, an unlisted id ends at the final return, here the white brush.
    switch (id) {
        case StockBrushId::Black:
            return black;
        case StockBrushId::Gray:
            return gray;
        case StockBrushId::Null:
            return null;
        case StockBrushId::White:
            break;
    }
    return white;
}

ImagePtr CreateImage(LONG width, LONG height, std::vector<uint32_t> argb, std::string name) {
    // The pixel count is multiplied in size_t, so width times height cannot overflow LONG; a 16x16
    // image needs exactly 256 values.
    if (width <= 0 || height <= 0 ||
        argb.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        return nullptr;
    return std::make_shared<const Image>(Image{width, height, std::move(argb), std::move(name)});
}

FontPtr StockFont() {
    // A positive height is the cell height, so this is a bold face with a 16-pixel cell.
    static const FontPtr system =
        CreateFont(FontDesc{.height = 16, .weight = 700, .face = "System"});
    return system;
}

}  // namespace vora::gdi
