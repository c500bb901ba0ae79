/*
 * Fits text boxes inside a chart's edges by shifting each box whole, and decides which boxes to
 * leave out. OverhangShift gives the shift for one box, and OverhangShiftY reuses it for rows.
 * ShiftsInsideEdges first reserves the boxes already inside, then moves the cut boxes in index
 * order. A moved box that would overlap anything already placed is dropped.
 */
#include "visual/geometry/PaperEdges.h"

#include "visual/geometry/ChartMath.h"

namespace vora::visual {

namespace {

bool Overlap(const RECT& a, const RECT& b) {
    // Strict comparisons, so boxes that only share an edge do not overlap.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

RECT Shifted(const RECT& r, LONG dx) {
    return RECT{Saturate(int64_t{r.left} + dx), r.top, Saturate(int64_t{r.right} + dx), r.bottom};
}

}  // namespace

LONG OverhangShift(const RECT& box, LONG left, LONG right) {
    if (box.left < left)
        return Saturate(int64_t{left} - box.left);
    // A leftward shift stops where the box's left side would pass the left edge. In 0..100, box
    // 90..110 moves by -10, but box 5..120 moves only by max(-20, -5) = -5.
    if (box.right > right)
        return Saturate(std::max(int64_t{right} - box.right, int64_t{left} - box.left));
    return 0;
}

LONG OverhangShiftY(const RECT& box, LONG top, LONG bottom) {
    // Putting top and bottom in the left and right slots runs the horizontal rule on the vertical
    // extent.
    return OverhangShift(RECT{box.top, box.left, box.bottom, box.right}, top, bottom);
}

RECT TextEdges(const RECT& paper, const RECT& bounds, bool printer) {
    if (paper.left < paper.right && paper.top < paper.bottom)
        return paper;
    // On screen the whole LONG range comes back, so no edge cuts any box.
    return printer ? bounds : RECT{kLongMin, kLongMin, kLongMax, kLongMax};
}

std::vector<std::optional<LONG>> ShiftsInsideEdges(std::span<const RECT> boxes, LONG left,
                                                   LONG right) {
    std::vector<std::optional<LONG>> shifts(boxes.size(), LONG{0});
    // The boxes that stay where they are keep their place first; a moved box gives way.
    std::vector<size_t> cut;
    std::vector<RECT> drawn;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const RECT& b = boxes[i];
        // right is excluded, so a box ending exactly at left or starting at right has nothing to
        // show.
        if (b.right <= left || b.left >= right) {
            shifts[i] = std::nullopt;
            continue;
        }
        if (b.left < left || b.right > right)
            cut.push_back(i);
        else
            drawn.push_back(b);
    }
    for (size_t i : cut) {
        const RECT& b = boxes[i];
        // Widths are formed in 64 bits, since the difference of two LONGs can overflow.
        if (int64_t{b.right} - b.left > int64_t{right} - left) {
            shifts[i] = std::nullopt;
            continue;
        }
        const LONG dx = OverhangShift(b, left, right);
        const RECT moved = Shifted(b, dx);
        bool covers = false;
        for (const RECT& d : drawn)
            covers = covers || Overlap(moved, d);
        // Each accepted box joins drawn, so later cut boxes give way to it too. With left 0 and
        // box 10..30 inside, box -5..15 would move to 0..20, overlap it and be dropped.
        if (covers) {
            shifts[i] = std::nullopt;
            continue;
        }
        shifts[i] = dx;
        drawn.push_back(moved);
    }
    return shifts;
}

}  // namespace vora::visual
