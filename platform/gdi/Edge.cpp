/*
 * Turns a DrawEdge request into one-pixel strips with their colours, without painting anything.
 * EdgeStrips picks the outer border's colours and then the inner border's from the BDR_* bits. It
 * hands each border to AddBorder, which appends strips for the requested sides and returns the
 * rectangle left inside them, so the inner border sits one pixel in from wherever the outer one
 * was drawn.
 */
#include "platform/gdi/Edge.h"

#include "platform/gdi/OleColor.h"

namespace vora::gdi {

namespace {

struct BorderColours {
    int leftTop;
    int rightBottom;
};

// One border of rc in the given colours; returns rc shrunk by the sides drawn.
RECT AddBorder(std::vector<EdgeStrip>& out, RECT rc, UINT sides, BorderColours c) {
    const COLORREF lt = SystemColour(c.leftTop);
    const COLORREF rb = SystemColour(c.rightBottom);
    auto add = [&](RECT r, COLORREF colour) {
        if (!IsRectEmpty(r))
            out.push_back({r, colour});
    };
    // Left and top are appended before right and bottom, so painting the list in order gives the
    // shared corners the right/bottom colour.
    if (sides & BF_LEFT)
        add({rc.left, rc.top, rc.left + 1, rc.bottom}, lt);
    if (sides & BF_TOP)
        add({rc.left, rc.top, rc.right, rc.top + 1}, lt);
    if (sides & BF_RIGHT)
        add({rc.right - 1, rc.top, rc.right, rc.bottom}, rb);
    if (sides & BF_BOTTOM)
        add({rc.left, rc.bottom - 1, rc.right, rc.bottom}, rb);
    // Only drawn sides shrink the rectangle: BF_LEFT|BF_TOP on {0,0,10,10} returns {1,1,10,10}.
    return RECT{rc.left + ((sides & BF_LEFT) ? 1 : 0), rc.top + ((sides & BF_TOP) ? 1 : 0),
                rc.right - ((sides & BF_RIGHT) ? 1 : 0), rc.bottom - ((sides & BF_BOTTOM) ? 1 : 0)};
}

}  // namespace

std::vector<EdgeStrip> EdgeStrips(const RECT& rc, UINT edge, UINT sides) {
    std::vector<EdgeStrip> out;
    if (IsRectEmpty(rc))
        return out;
    RECT inner = rc;
    // Sunken is tested first, so both outer bits together draw as sunken; with neither bit set, no
    // outer border is drawn and inner stays rc.
    if (edge & BDR_SUNKENOUTER)
        inner = AddBorder(out, inner, sides, {COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT});
    else if (edge & BDR_RAISEDOUTER)
        inner = AddBorder(out, inner, sides, {COLOR_3DLIGHT, COLOR_3DDKSHADOW});
    // A rectangle too small for an inner border, such as {0,0,2,2}, leaves inner {1,1,1,1}, so
    // every inner strip is empty and dropped.
    if (edge & BDR_SUNKENINNER)
        AddBorder(out, inner, sides, {COLOR_3DDKSHADOW, COLOR_3DLIGHT});
    else if (edge & BDR_RAISEDINNER)
        AddBorder(out, inner, sides, {COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW});
    return out;
}

}  // namespace vora::gdi
