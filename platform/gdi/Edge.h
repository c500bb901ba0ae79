#pragma once
// The geometry of a 3-D edge (DrawEdge): one-pixel strips in system colours, outer border
// first. Each border paints its left and top sides in one colour and then its right and
// bottom sides in the other over them, so the top-right and bottom-left corners take the
// second colour; the inner border lies one pixel inside the outer one.
#include <vector>

#include "platform/base/Export.h"
#include "platform/gdi/GdiTypes.h"

namespace vora::gdi {

struct EdgeStrip {
    RECT rect;
    COLORREF colour;
    friend bool operator==(const EdgeStrip&, const EdgeStrip&) = default;
};

// edge: BDR_* bits (EDGE_SUNKEN, EDGE_RAISED); sides: BF_* bits.
VORA_EXPORT std::vector<EdgeStrip> EdgeStrips(const RECT& rc, UINT edge, UINT sides);

}  // namespace vora::gdi
