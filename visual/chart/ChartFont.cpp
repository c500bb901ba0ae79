/*
 * Turns a face, a size in 1/10000 pt and a weight into a created font, the size becoming a pixel
 * height.
 */
#include "visual/chart/ChartFont.h"

#include <algorithm>

namespace vora::visual {

vora::gdi::FontPtr ChartFont(const char* face, int64_t tenThousandthsOfPoint, LONG weight) {
    vora::gdi::FontDesc d;
    // The size is clamped to 0..INT32_MAX first, so the cast to LONG cannot wrap.
    d.height = -vora::gdi::PointSizeToPixels(
        static_cast<LONG>(std::clamp<int64_t>(tenThousandthsOfPoint, 0, INT32_MAX)));
    d.weight = weight;
    d.face = face;
    return vora::gdi::CreateFont(d);
}

}  // namespace vora::visual
