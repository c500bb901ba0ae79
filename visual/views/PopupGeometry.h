#pragma once
// Where the hover pop-up goes: beside the mouse with a 10-pixel pointer toward it, on the
// lower right unless the screen's right or bottom edge is in the way, in which case it flips
// to the left or above. Only the right and bottom edges are tested, as a pop-up that starts
// at the mouse can only run off those.
#include <array>

#include "platform/gdi/GdiTypes.h"

namespace vora::visual {

struct PopupGeometry {
    RECT window{};                   // screen coordinates
    RECT body{};                     // window coordinates: where the object draws itself
    std::array<POINT, 3> pointer{};  // window coordinates; the tip touches the mouse corner
    LONG leftMargin = 0;
    LONG topMargin = 0;
};

// mouse: the mouse's screen point; natural: the object's own size (both positive);
// screen: the rectangle of the screen (right and bottom exclusive).
PopupGeometry PlacePopup(POINT mouse, SIZE natural, const RECT& screen);

}  // namespace vora::visual
