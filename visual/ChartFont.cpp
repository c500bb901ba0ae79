/*
 * Builds a normal-weight chart font of the given face from a size in ten-thousandths of a point.
 */
#include "visual/ChartFont.h"

#include <algorithm>

namespace vora::visual {

vora::gdi::FontPtr ChartFont(const char* face, int64_t tenThousandthsOfPoint) {
    vora::gdi::FontDesc d;
    // The size is clamped to 0..INT32_MAX first, so a negative size becomes 0 and the cast to LONG
    // cannot wrap.
    d.height = -vora::gdi::PointSizeToPixels(
        static_cast<LONG>(std::clamp<int64_t>(tenThousandthsOfPoint, 0, INT32_MAX)));
    d.weight = 400;
    d.face = face;
    return vora::gdi::CreateFont(d);
}

}  // namespace vora::visual
