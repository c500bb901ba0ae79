/*
 * Computes, for one chart band's grid, the pixel positions a painter draws: each stripe's fill
 * rectangle, the minor and major vertical lines, the dotted half-step and solid horizontal lines,
 * the band's edges, the value labels with an optional caption, and the label font size. Values map
 * to rows linearly, with minValue at the bottom edge and maxValue at the top edge. Times map to
 * columns through the view's ms per pixel and its offset. GridDraws guards both passes, so their
 * divisions by the value range and the time scale only run when these are positive. Every repeated
 * line or label goes through ForEachStep, whose bound caps the loop by the rectangle's size
 * however small the spacing is.
 */
#include "visual/geometry/GridGeometry.h"

#include <cstdlib>

#include "visual/geometry/ChartMath.h"
#include "visual/geometry/ClockMath.h"

namespace vora::visual {

namespace {

// Formed in 64 bits, since maxValue - minValue of two LONGs can leave the LONG range.
int64_t Range(const GridSettings& g) {
    return int64_t{g.maxValue} - g.minValue;
}

// The inverse of EdgesOf: t 50000 at 100 ms per pixel with xOffset 20 gives column 500 - 20 = 480.
LONG Column(const GridView& v, int64_t t) {
    return Saturate(t / v.msPerPixel - v.xOffset);
}

// Values start, start + step, ... up to `last` inclusive, skipping those below `low`
// (they lie outside the rectangle) and taking at most `bound` of them.
template <class F>
void ForEachStep(int64_t start, int64_t last, int64_t step, int64_t low, int64_t bound, F f) {
    // A step of 0 or below would never advance, so nothing is visited.
    if (step <= 0)
        return;
    // Moves start up by whole steps to the first value at or above low, so it stays on the same
    // grid: start 3, low 10 and step 4 give 3 + 2 * 4 = 11.
    if (start < low)
        start += (low - start + step - 1) / step * step;
    for (int64_t v = start, n = 0; v <= last && n < bound; v += step, ++n)
        f(v);
}

struct TimeEdges {
    int64_t left;   // time at the left edge
    int64_t right;  // time at the right edge
};

// Column c shows scaled time xOffset + c, so each edge's time is (xOffset + column) * msPerPixel
// in 64 bits.
TimeEdges EdgesOf(const GridView& v) {
    return {(int64_t{v.xOffset} + v.bounds.left) * v.msPerPixel,
            (int64_t{v.xOffset} + v.bounds.right) * v.msPerPixel};
}

GridLine Horizontal(const RECT& b, LONG y) {
    return GridLine{b.left, y, b.right, y};
}

// The rows a stripe spans on screen below the row of its maximum.
int64_t ScreenSpan(const GridSettings& g, const RECT& bounds, const GridStripe& s) {
    // With min 0, max 200 and a height of 100, a stripe from 50 to 150 spans 100 * 100 / 200 = 50
    // rows.
    return (int64_t{s.maxVal} - s.minVal) * RectHeight(bounds) / Range(g);
}

}  // namespace

bool GridDraws(const GridSettings& g, const GridView& v) {
    return g.xSpacing > 0 && g.ySpacing > 0 && Range(g) > 0 && v.msPerPixel > 0 &&
           RectHeight(v.bounds) > 0 && RectWidth(v.bounds) > 0;
}

LONG GridRow(const GridSettings& g, const RECT& bounds, int64_t value) {
    // With min 0, max 200 and rows 0..100, value 50 lies at 100 - 50 * 100 / 200 = 75. Values
    // outside the range give rows outside bounds.
    return Saturate(bounds.bottom - (value - g.minValue) * RectHeight(bounds) / Range(g));
}

RECT StripeRect(const GridSettings& g, const RECT& bounds, const GridStripe& s, bool printer) {
    // In the example above, a stripe from 50 to 150 has its top at row 25 and ends at row 75 on
    // paper, but at 25 + 50 + 1 = 76 on screen.
    const LONG top = GridRow(g, bounds, s.maxVal);
    if (printer)
        return RECT{bounds.left, top, bounds.right, GridRow(g, bounds, s.minVal)};
    return RECT{bounds.left, top, bounds.right, Saturate(top + ScreenSpan(g, bounds, s) + 1)};
}

GridLines GridLinesOf(const GridSettings& g, const GridView& v, bool printer) {
    GridLines out;
    if (!GridDraws(g, v))
        return out;
    const RECT& b = v.bounds;
    const int64_t h = RectHeight(b);
    const int64_t r = Range(g);
    const int64_t xs = g.xSpacing;
    const int64_t ys = g.ySpacing;
    // Spacings are judged in pixels. At 5000 ms per pixel, 60000 ms is 12 pixels, which is enough
    // for major lines (more than 5) but not for minor ones (more than 15).
    const bool minorVertical = xs / v.msPerPixel > 15;
    const bool majorVertical = xs / v.msPerPixel > 5;
    // A set yHalfSpacing is judged by its own height in rows. Otherwise the halves of ySpacing are
    // drawn only when a full step exceeds 15 rows.
    const bool halfSteps =
        g.yHalfSpacing > 0 ? int64_t{g.yHalfSpacing} * h / r > 5 : ys * h / r > 15;
    const bool majorHorizontal = ys * h / r > 5;
    const int64_t halfStep = g.yHalfSpacing > 0 ? g.yHalfSpacing : ys / 2;

    const TimeEdges edges = EdgesOf(v);
    // SnapToClock turns the edge times, using the spacing and the clock start, into the first and
    // last major line times that the vertical loops start from and end at.
    const int64_t gl = SnapToClock(edges.left, xs, v.clockStartMs);
    const int64_t gr = SnapToClock(edges.right, xs, v.clockStartMs);
    const int64_t columns = LoopBound(RectWidth(b));
    const int64_t rows = LoopBound(h);
    // Lines more than one spacing left of the rectangle, or below minValue - 1, are skipped.
    // Bounds taken from the width and height cap each loop.
    const int64_t lowTime = edges.left - xs;
    const int64_t lowValue = int64_t{g.minValue} - 1;

    for (size_t i = 0; i < g.stripes.size(); ++i) {
        const GridStripe& s = g.stripes[i];
        GridLines::PerStripe per{i, {}, {}};
        if (g.showGridlines && minorVertical) {
            const LONG y1 = GridRow(g, b, s.maxVal);
            const LONG y2 = printer ? GridRow(g, b, s.minVal) : Saturate(y1 + ScreenSpan(g, b, s));
            // Minor lines lie half a spacing after each major line time and only span the stripe's
            // own rows.
            ForEachStep(gl + xs / 2, gr + xs / 2, xs, lowTime, columns, [&](int64_t t) {
                const LONG x = Column(v, t);
                per.minorVertical.push_back(GridLine{x, y1, x, y2});
            });
        }
        if (g.showGridlines && g.showYHalfSpacing && halfSteps) {
            // The half-step grid runs from minValue + yOffset over the whole range, and each
            // stripe keeps only the values in [minVal, maxVal). A row on a stripe's maximum is
            // therefore not drawn in that stripe.
            ForEachStep(int64_t{g.minValue} + g.yOffset + halfStep,
                        int64_t{g.maxValue} + halfStep - 1, halfStep, lowValue, rows,
                        [&](int64_t val) {
                            if (val >= s.minVal && val < s.maxVal)
                                per.halfStep.push_back(Horizontal(b, GridRow(g, b, val)));
                        });
        }
        out.stripes.push_back(std::move(per));
    }
    // This pass comes after the stripes' dotted lines, so where a half step falls on a full step
    // the solid line is drawn over it.
    if (g.showGridlines && majorHorizontal) {
        ForEachStep(
            int64_t{g.minValue} + g.yOffset, g.maxValue, ys, lowValue, rows,
            [&](int64_t val) { out.majorHorizontal.push_back(Horizontal(b, GridRow(g, b, val))); });
    }
    out.edges = {Horizontal(b, b.bottom), Horizontal(b, b.top)};
    if (g.showGridlines && majorVertical) {
        // Major lines run up to one spacing past the snapped right time.
        ForEachStep(gl, gr + xs, xs, lowTime, columns, [&](int64_t t) {
            const LONG x = Column(v, t);
            out.majorVertical.push_back(GridLine{x, b.top, x, b.bottom});
        });
    }
    return out;
}

std::vector<GridLabelPoint> GridLabelsOf(const GridSettings& g, const GridView& v,
                                         bool hasCaption) {
    std::vector<GridLabelPoint> out;
    if (!GridDraws(g, v) || (!g.showLabels && !hasCaption))
        return out;
    const RECT& b = v.bounds;
    const int64_t r = Range(g);
    // Label spacings of 0 or below fall back to the grid's spacings. A label bound of exactly 0
    // means the grid's own bound.
    const int64_t lx = g.labelXSpacing > 0 ? g.labelXSpacing : g.xSpacing;
    const int64_t ly = g.labelYSpacing > 0 ? g.labelYSpacing : g.ySpacing;
    const int64_t lowValue = (g.labelMinValue != 0 ? g.labelMinValue : g.minValue);
    const int64_t highValue = (g.labelMaxValue != 0 ? g.labelMaxValue : g.maxValue);
    const TimeEdges edges = EdgesOf(v);
    const int64_t ll = SnapToClock(edges.left, lx, v.clockStartMs);
    const int64_t lr = SnapToClock(edges.right, lx, v.clockStartMs);
    // Labels further than one band height above or below it cannot show.
    const int64_t firstVisible = int64_t{g.minValue} - r;
    // With min 0 and max 200, labels can run from -200 up to the smaller of the label maximum and
    // 400.
    const int64_t lastVisible = std::min<int64_t>(highValue, int64_t{g.maxValue} + r);
    // The low time allows one spacing plus the size of labelXOffset left of the edge, whichever
    // way the offset moves the labels.
    ForEachStep(
        ll + g.labelXOffset, lr + lx, lx, edges.left - lx - std::abs(int64_t{g.labelXOffset}),
        LoopBound(RectWidth(b)), [&](int64_t t) {
            const LONG x = Column(v, t);
            if (g.showLabels) {
                // Value labels may span three band heights (one below, one inside, one above),
                // which is why the row bound is three times the height.
                ForEachStep(
                    lowValue + g.labelYOffset, lastVisible, ly, firstVisible,
                    LoopBound(3 * RectHeight(b)), [&](int64_t val) {
                        out.push_back(GridLabelPoint{x, GridRow(g, b, val), double(val), false});
                    });
            }
            // The caption comes after the column's value labels, at the row of captionYPosition,
            // with value 0.0 since it shows no number.
            if (hasCaption)
                out.push_back(GridLabelPoint{x, GridRow(g, b, g.captionYPosition), 0.0, true});
        });
    return out;
}

int64_t GridLabelFontSize(LONG unitScale, bool printer) {
    // Unit scale 200 gives 120000 (12 pt). Scale 100 gives 240000, which paper keeps but the
    // screen caps at 120000. Scale 500 gives 48000, under the 6 pt floor, so 0.
    if (unitScale <= 0)
        return 0;
    int64_t size = 24000000 / unitScale;
    if (size < 60000)
        return 0;
    if (!printer)
        size = std::min<int64_t>(size, 120000);
    return size;
}

}  // namespace vora::visual
