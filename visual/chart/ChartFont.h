#pragma once
// The fonts of the chart's texts: a face at a size in 1/10000 pt, realised as a 96-dpi pixel
// height on every device, weight 400 unless asked otherwise.
#include <cstdint>

#include "platform/gdi/GdiObjects.h"

namespace vora::visual {

vora::gdi::FontPtr ChartFont(const char* face, int64_t tenThousandthsOfPoint, LONG weight = 400);

}  // namespace vora::visual
