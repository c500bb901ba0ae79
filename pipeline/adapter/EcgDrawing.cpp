/*
 * Turns an ECG complex into drawing data and draws it. EcgLabel formats the values, and EcgPoints
 * maps the samples into the rectangle in 64-bit arithmetic. DrawEcg sets the text mode, writes the
 * label when unrotated and draws one connected line through the points.
 */
#include "pipeline/adapter/EcgDrawing.h"

#include "platform/text/NumberFormat.h"

namespace vora::adapter {

namespace {

// The products of samples and sizes in 64 bits: no size of a real device overflows 32 bits
// here, and no size at all may make the arithmetic undefined.
LONG Scale(int64_t value, int64_t size, int64_t divisor) {
    // The division truncates toward zero; for example, sample 1024, height 200 and divisor 2048
    // give 100.
    return static_cast<LONG>(value * size / divisor);
}

}  // namespace

std::string EcgLabel(int8_t tqrs, int8_t bp) {
    // tqrs counts hundredths: 25 gives "T/QRS 0.25" and -12 gives "T/QRS -0.12".
    std::string label = "T/QRS " + text::FormatDoubleFixed(tqrs / 100.0, 2);
    if (bp >= 1 && bp <= 3)
        label += "\r\nBP " + text::FormatInteger(bp);
    return label;
}

std::vector<POINT> EcgPoints(const EcgSamples& samples, const RECT& rc, bool rotated) {
    const LONG h = rc.bottom - rc.top;
    const LONG w = rc.right - rc.left;
    std::vector<POINT> points(samples.size());
    if (rotated) {
        const LONG xMid = rc.left + w / 2;
        for (size_t i = 0; i < samples.size(); ++i)
            points[i] = POINT{xMid - Scale(samples[i], w, 2048),
                              rc.bottom - Scale(LONG(i), h, kEcgComplexSamples)};
    } else {
        // Unrotated example: top 0 and height 200 put yMid at 100, so sample 1024 lands at y 0 and
        // sample -1024 at y 200.
        const LONG yMid = rc.top + h / 2;
        for (size_t i = 0; i < samples.size(); ++i)
            points[i] = POINT{rc.left + Scale(LONG(i), w, kEcgComplexSamples),
                              yMid - Scale(samples[i], h, 2048)};
    }
    return points;
}

void DrawEcg(vora::gdi::DeviceContext& dc, const RECT& rc, bool rotated, const EcgSamples& samples,
             int8_t tqrs, int8_t bp) {
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.SetBkMode(TRANSPARENT);
    if (!rotated) {
        RECT text{rc.left, rc.top + 18, rc.right - 4, rc.bottom};
        dc.DrawText(EcgLabel(tqrs, bp), &text, DT_RIGHT);
    }
    std::vector<POINT> points = EcgPoints(samples, rc, rotated);
    // The first point is a MoveTo, so the line begins there instead of at the device's previous
    // position.
    dc.MoveTo(points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i)
        dc.LineTo(points[i].x, points[i].y);
}

}  // namespace vora::adapter
