/*
 * Reads and writes the 44-byte placement record and fits a rectangle onto the screens. Encode
 * writes eleven 32-bit little-endian values with Put. Decode reads them back with Get after
 * checking the length, the show state and the rectangle. ClampToScreens picks the screen that the
 * rectangle overlaps most and moves and shrinks the rectangle onto it.
 */
#include "viewer/frame/FramePlacement.h"

#include <algorithm>

namespace {

// Least significant byte first, so 44 becomes 2C 00 00 00.
void Put(std::vector<uint8_t>& out, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<uint8_t>(bits >> shift));
    }
}

// Reads four bytes from `at` with no bounds check. Decode checks for exactly 44 bytes before
// calling it, and its highest offset is 40.
int32_t Get(const std::vector<uint8_t>& in, size_t at) {
    uint32_t bits = 0;
    for (size_t i = 0; i < 4; ++i) {
        bits |= static_cast<uint32_t>(in[at + i]) << (8 * i);
    }
    return static_cast<int32_t>(bits);
}

int64_t Overlap(const QRect& a, const QRect& b) {
    const QRect common = a.intersected(b);
    // The area is computed as int64, so two screen-sized widths multiplied cannot overflow int.
    return common.isEmpty() ? 0 : int64_t{common.width()} * common.height();
}

}  // namespace

std::vector<uint8_t> FramePlacement::Encode() const {
    std::vector<uint8_t> out;
    out.reserve(kSize);
    // The record stores the rectangle as right and bottom edges, not width and height. A 10,20
    // rectangle of 300x200 is written as 10, 20, 310, 220.
    Put(out, static_cast<int32_t>(kSize));
    Put(out, flags);
    Put(out, showState);
    Put(out, minimizedPosition.x());
    Put(out, minimizedPosition.y());
    Put(out, maximizedPosition.x());
    Put(out, maximizedPosition.y());
    Put(out, normal.left());
    Put(out, normal.top());
    Put(out, normal.left() + normal.width());
    Put(out, normal.top() + normal.height());
    return out;
}

std::optional<FramePlacement> FramePlacement::Decode(const std::vector<uint8_t>& bytes) {
    if (bytes.size() != kSize) {
        return std::nullopt;
    }
    FramePlacement placement;
    // The length field at offset 0 is not read back; the size check above is the only length test.
    placement.flags = Get(bytes, 4);
    placement.showState = Get(bytes, 8);
    if (placement.showState != kShowNormal && placement.showState != kShowMinimized &&
        placement.showState != kShowMaximized) {
        return std::nullopt;
    }
    placement.minimizedPosition = {Get(bytes, 12), Get(bytes, 16)};
    placement.maximizedPosition = {Get(bytes, 20), Get(bytes, 24)};
    const int64_t left = Get(bytes, 28);
    const int64_t top = Get(bytes, 32);
    const int64_t right = Get(bytes, 36);
    const int64_t bottom = Get(bytes, 40);
    // Widths computed wide: a garbage record must not overflow into a plausible size.
    if (right <= left || bottom <= top || right - left > INT32_MAX || bottom - top > INT32_MAX) {
        return std::nullopt;
    }
    placement.normal = QRect(static_cast<int>(left), static_cast<int>(top),
                             static_cast<int>(right - left), static_cast<int>(bottom - top));
    return placement;
}

QRect ClampToScreens(const QRect& normal, const std::vector<QRect>& screens, int minimumHeight) {
    if (screens.empty()) {
        return normal;
    }
    // The first screen starts as the best, and only a strictly larger overlap replaces it. So
    // ties, and a rectangle that overlaps no screen, both go to the earliest screen.
    const QRect* best = &screens.front();
    for (const QRect& screen : screens) {
        if (Overlap(normal, screen) > Overlap(normal, *best)) {
            best = &screen;
        }
    }
    const int width = std::min(normal.width(), best->width());
    // The screen's height wins over minimumHeight, so on a screen shorter than the minimum the
    // result is only as tall as the screen.
    const int height = std::min(std::max(normal.height(), minimumHeight), best->height());
    // Because width is at most the screen width, the upper bound is never below the lower one. On
    // a 1920-wide screen at x 0, a 400-wide rectangle at left 1800 is moved to left 1520.
    const int left = std::clamp(normal.left(), best->left(), best->left() + best->width() - width);
    const int top = std::clamp(normal.top(), best->top(), best->top() + best->height() - height);
    return {left, top, width, height};
}
