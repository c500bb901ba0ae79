#pragma once
// Integer helpers of the chart geometry: products and sums are formed in 64 bits and come
// back to the 32-bit coordinates of the device saturated, so sentinels such as
// 2147483647 and large heights never wrap.
#include <algorithm>
#include <cstdint>

#include "platform/base/WinTypes.h"

namespace vora::visual {

constexpr LONG kLongMin = INT32_MIN;
constexpr LONG kLongMax = INT32_MAX;

constexpr LONG Saturate(int64_t v) {
    return static_cast<LONG>(std::clamp<int64_t>(v, kLongMin, kLongMax));
}

// Steps a loop may take before it gives up: a grid or label loop never runs more often
// than its rectangle has pixel columns or rows (plus the two neighbours at the edges).
constexpr int64_t LoopBound(int64_t pixels) {
    return std::max<int64_t>(pixels, 0) + 3;
}

}  // namespace vora::visual
