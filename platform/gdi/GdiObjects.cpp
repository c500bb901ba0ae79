#include "platform/gdi/GdiObjects.h"

namespace vora::gdi {

PenPtr StockPen(StockPenId id) {
    static const PenPtr black = CreatePen(PenDesc{});
    static const PenPtr white = CreatePen(PenDesc{.color = RGB(255, 255, 255)});
    static const PenPtr null = CreatePen(PenDesc{.style = PenStyle::Null});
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
    static const BrushPtr null = CreateBrush(BrushDesc{.style = BrushStyle::Null});
    switch (id) {
        case StockBrushId::Black:
            return black;
        case StockBrushId::Null:
            return null;
        case StockBrushId::White:
            break;
    }
    return white;
}

FontPtr StockFont() {
    static const FontPtr system =
        CreateFont(FontDesc{.height = 16, .weight = 700, .face = "System"});
    return system;
}

}  // namespace vora::gdi
