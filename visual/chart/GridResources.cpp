/*
 * Builds each grid drawing resource once, on the first call, in a function-local static, and hands
 * every later caller the same shared handle, so painting never recreates them.
 */
#include "visual/chart/GridResources.h"

namespace vora::visual {

using namespace vora::gdi;

BrushPtr GridHorizontalDotsBrush() {
    static const BrushPtr brush = CreateBrush(BrushDesc{
        BrushStyle::Pattern, RGB(0, 0, 0), {0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88}});
    return brush;
}

BrushPtr GridVerticalDotsBrush() {
    static const BrushPtr brush = CreateBrush(BrushDesc{
        BrushStyle::Pattern, RGB(0, 0, 0), {0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00}});
    return brush;
}

PenPtr GridPrinterMinorPen() {
    static const PenPtr pen = [] {
        ColourPattern checker{};
        for (size_t i = 0; i < checker.size(); ++i)
            checker[i] = (i / 8 + i % 8) % 2 == 0 ? RGB(192, 192, 192) : RGB(255, 255, 255);
        PenDesc d;
        d.type = PenType::Geometric;
        d.width = 0;
        d.pattern = checker;
        return CreatePen(d);
    }();
    return pen;
}

}  // namespace vora::visual
