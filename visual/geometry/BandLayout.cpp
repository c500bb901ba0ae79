/*
 * Two passes over the bands. The first sums the fixed and relative heights of the visible bands,
 * and the second stacks them from the top, giving each relative band its share of the pixels left
 * over.
 */
#include "visual/geometry/BandLayout.h"

#include <cstdint>

#include "visual/geometry/ChartMath.h"

namespace vora::visual {

LONG LayOutBands(std::span<Band> bands, LONG height) {
    int64_t fixed = 0;
    int64_t relative = 0;
    for (const Band& b : bands) {
        if (!b.visible)
            continue;
        // Sums are kept in 64 bits, so many large heights cannot wrap.
        fixed += std::max<LONG>(b.pixelHeight, 0);
        relative += std::max<LONG>(b.relHeight, 0);
    }
    const int64_t left = int64_t{height} - fixed;
    int64_t running = 0;
    for (size_t i = 0; i < bands.size(); ++i) {
        Band& b = bands[i];
        if (!b.visible)
            continue;
        int64_t h = std::max<LONG>(b.pixelHeight, 0);
        if (h == 0 && left > 0 && relative > 0)
            h = int64_t{std::max<LONG>(b.relHeight, 0)} * left / relative;
        b.top = Saturate(running);
        running += h;
        // The last array entry ends at height, whether or not shares were truncated.
        b.bottom = i + 1 == bands.size() ? height : Saturate(running);
    }
    // Integer division: a relative total of 4 over 80 pixels gives 0.
    return left > 0 ? Saturate(relative / left) : -1;
}

bool VisibleBandRange(std::span<const Band> bands, LONG first, LONG last, LONG* top, LONG* bottom) {
    const auto count = static_cast<LONG>(bands.size());
    if (first < 0 || last >= count)
        return false;
    while (first <= last && !bands[first].visible)
        ++first;
    if (first > last)
        return false;
    // This cannot run past first, because bands[first] is visible.
    while (!bands[last].visible)
        --last;
    *top = bands[first].top;
    *bottom = bands[last].bottom;
    return true;
}

}  // namespace vora::visual
