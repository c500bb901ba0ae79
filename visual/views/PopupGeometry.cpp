/*
 * Computes the pop-up's screen rectangle, its body and the pointer triangle from the mouse point,
 * the object's size and the screen. The placement flips to the left and flips upward independently
 * of each other. The arithmetic is done in 64 bits and saturated back to LONG.
 */
#include "visual/views/PopupGeometry.h"

#include <cstdint>

#include "visual/geometry/ChartMath.h"

namespace vora::visual {
namespace {

constexpr LONG kPointer = 10;  // the free strip on the mouse's side
constexpr LONG kGap = 2;       // between the mouse and the window

}  // namespace

PopupGeometry PlacePopup(POINT mouse, SIZE natural, const RECT& screen) {
    const LONG cx = natural.cx;
    const LONG cy = natural.cy;
    // The window is the object's size plus the pointer's strip along one side and one end.
    const int64_t width = int64_t{cx} + kPointer;
    const int64_t height = int64_t{cy} + kPointer;
    int64_t left = int64_t{mouse.x} + kGap;
    int64_t top = int64_t{mouse.y} + kGap;
    PopupGeometry g;
    g.leftMargin = kPointer;
    g.topMargin = kPointer;
    // The tip (0,0) is the window corner nearest the mouse; the other two points lie on the body's
    // edges.
    g.pointer = {POINT{10, 30}, POINT{0, 0}, POINT{30, 10}};
    // A window that ends exactly at the edge stays where it is.
    if (left + width > screen.right) {
        // For example, mouse.x 1915 and cx 300 give left 1603 and right 1913, 2 pixels short of
        // the mouse; the tip moves to x 310, the window's right edge.
        left = int64_t{mouse.x} - cx - kGap - kPointer;
        g.pointer[0].x = cx;
        g.pointer[1].x = Saturate(int64_t{cx} + kPointer);
        g.pointer[2].x = Saturate(int64_t{cx} - 20);
        g.leftMargin = 0;
    }
    if (top + height > screen.bottom) {
        top = int64_t{mouse.y} - cy - kGap - kPointer;
        g.pointer[0].y = Saturate(int64_t{cy} - 20);
        g.pointer[1].y = Saturate(int64_t{cy} + kPointer);
        g.pointer[2].y = cy;
        g.topMargin = 0;
    }
    g.window = {Saturate(left), Saturate(top), Saturate(left + width), Saturate(top + height)};
    g.body = {g.leftMargin, g.topMargin, Saturate(g.leftMargin + int64_t{cx}),
              Saturate(g.topMargin + int64_t{cy})};
    return g;
}

}  // namespace vora::visual
