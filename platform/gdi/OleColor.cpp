/*
 * Holds the fixed system colour table and two lookups into it. SystemColour falls back to black
 * for a bad index, while TranslateOleColor reports a bad index as E_INVALIDARG.
 */
#include "platform/gdi/OleColor.h"

namespace vora::gdi {

namespace {
// The classic default system colours, by index (COLOR_SCROLLBAR 0 .. COLOR_MENUBAR 30).
constexpr COLORREF kSystemColours[] = {
    RGB(200, 200, 200), RGB(0, 0, 0),       RGB(153, 180, 209), RGB(191, 205, 219),
    RGB(240, 240, 240), RGB(255, 255, 255), RGB(100, 100, 100), RGB(0, 0, 0),
    RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(180, 180, 180), RGB(244, 247, 252),
    RGB(171, 171, 171), RGB(0, 120, 215),   RGB(255, 255, 255), RGB(240, 240, 240),
    RGB(160, 160, 160), RGB(109, 109, 109), RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(255, 255, 255), RGB(105, 105, 105), RGB(227, 227, 227), RGB(0, 0, 0),
    RGB(255, 255, 225), RGB(0, 0, 0),       RGB(0, 102, 204),   RGB(185, 209, 234),
    RGB(215, 228, 242), RGB(0, 120, 215),   RGB(240, 240, 240)};
constexpr int kSystemColourCount = sizeof kSystemColours / sizeof kSystemColours[0];
}  // namespace

COLORREF SystemColour(int index) {
    return index >= 0 && index < kSystemColourCount ? kSystemColours[index] : RGB(0, 0, 0);
}

HRESULT TranslateOleColor(OLE_COLOR color, COLORREF* out) {
    // A null out pointer is refused before the colour is examined.
    if (!out)
        return E_POINTER;
    // The high byte chooses the kind of colour; 0x00, 0x01 and 0x02 all keep only the low 24 bits,
    // so 0x01000005 yields 0x000005.
    switch (color >> 24) {
        case 0x00:
        case 0x01:
        case 0x02:
            *out = color & 0x00FFFFFF;
            return S_OK;
        case 0x80: {
            // The index is compared unsigned against the table size, so any value of 31 or more is
            // rejected rather than read past the table; 0x80000010 gives the entry at 16,
            // COLOR_BTNSHADOW.
            DWORD index = color & 0x00FFFFFF;
            if (index >= static_cast<DWORD>(kSystemColourCount))
                return E_INVALIDARG;
            *out = kSystemColours[index];
            return S_OK;
        }
        default:
            return E_INVALIDARG;
    }
}

}  // namespace vora::gdi
