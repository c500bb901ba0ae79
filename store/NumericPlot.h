#pragma once
// Drawing, extent and hit test of a numeric track, over its event array and limits. The
// track's IPlottable forwards here; the COM layer only converts the hover text.
#include <optional>
#include <string>

#include "interfaces/Storage.h"
#include "platform/gdi/OleColor.h"
#include "store/CurveGeometry.h"
#include "store/CurvePen.h"
#include "store/EventArray.h"
#include "store/NumericValue.h"

namespace vora::store {

// The three limits of a numeric track; zero until the owner sets them.
template <class T>
struct NumericLimits {
    T penUp{};
    T max{};
    T min{};
};

// The vertical scale of a call: the track's own limits or the caller's.
template <class T>
std::optional<std::pair<LONG, LONG>> VerticalScale(const NumericLimits<T>& limits,
                                                   const SizeInfo& si) {
    if (!si.autoVerticalScale)
        return std::make_pair(si.minVal, si.maxVal);
    auto min = NumericValue<T>::Drawn(limits.min);
    auto max = NumericValue<T>::Drawn(limits.max);
    if (!min || !max)
        return std::nullopt;
    return std::make_pair(*min, *max);
}

// The screen symbol measures 6 pixels; a printed one 1200 layout units.
inline LONG SymbolSize(const SizeInfo& si, const DrawInfo& di) {
    if (di.bPrinter && si.unitScale > 0)
        return 1200 / si.unitScale;
    return 6;
}

template <class T>
HRESULT PlotCurve(const EventArray<T>& events, const NumericLimits<T>& limits, const SizeInfo& si,
                  const DrawInfo& di) {
    if (di.mode != dmForeground)
        return S_FALSE;
    if (si.timeScale <= 0)
        return E_INVALIDARG;
    if (!di.hdc)
        return E_POINTER;
    COLORREF colour = 0;
    if (HRESULT hr = vora::gdi::TranslateOleColor(di.color, &colour); FAILED(hr))
        return hr;
    auto scale = VerticalScale(limits, si);
    if (!scale || scale->first == scale->second)
        return S_FALSE;
    const auto [min, max] = *scale;

    const TimeWindow window = PlotWindow(si.rcBounds, si.xOffset, si.timeScale);
    const EventRun run = events.Select(window.t1, window.t2, true);
    CurvePen pen;
    pen.Begin(*di.hdc, di.bSymbol != 0, colour, di.bPrinter || di.bSymbol, di.penWidth);
    if (di.bSymbol)
        pen.SetSymbolSize(SymbolSize(si, di));
    for (size_t i = run.first; i < run.end; ++i) {
        const auto& e = events[i];
        std::optional<LONG> v = NumericValue<T>::Drawn(e.value);
        if (!v || NumericValue<T>::IsPenUpDrawn(e.value, limits.penUp) || *v > max || *v < min) {
            pen.PenUp();
            continue;
        }
        pen.Point(ColumnOf(e.time, si.timeScale, si.xOffset), RowOf(*v, min, max, si.rcBounds));
    }
    pen.End();
    return S_OK;
}

// The scaled-time extent of the events; S_FALSE for an empty track.
template <class T>
HRESULT CurveExtent(const EventArray<T>& events, LONG scale, LONG* left, LONG* right) {
    if (!left || !right)
        return E_POINTER;
    if (scale <= 0)
        return E_INVALIDARG;
    if (events.Empty())
        return S_FALSE;
    *left = events[0].time / scale;
    *right = events[events.Size() - 1].time / scale;
    return S_OK;
}

// The hover text at scaled time x and row y: "name: v" or "name: lo - hi" when the row's
// value lies within the values of the column; nullopt when nothing can be told.
template <class T>
std::optional<std::string> HoverText(const EventArray<T>& events, const NumericLimits<T>& limits,
                                     const std::string& name, const SizeInfo& si, LONG x, LONG y) {
    if (si.timeScale <= 0 || si.rcBounds.bottom <= si.rcBounds.top)
        return std::nullopt;
    const TimeWindow window = ColumnWindow(x, si.timeScale);
    const EventRun run = events.Select(window.t1, window.t2, false);
    auto scale = VerticalScale(limits, si);
    if (run.Empty() || !scale)
        return std::nullopt;
    std::optional<LONG> lo, hi;
    for (size_t i = run.first; i < run.end; ++i) {
        const auto& e = events[i];
        if (IsPenUpExact(e.value, limits.penUp))
            continue;
        std::optional<LONG> v = NumericValue<T>::Drawn(e.value);
        if (!v)
            continue;
        lo = lo ? std::min(*lo, *v) : *v;
        hi = hi ? std::max(*hi, *v) : *v;
    }
    if (!lo)
        return std::nullopt;
    const LONG vy = ValueAtRow(y, scale->first, scale->second, si.rcBounds);
    if (vy < *lo || vy > *hi)
        return std::nullopt;
    if (*lo == *hi)
        return name + ": " + std::to_string(*lo);
    return name + ": " + std::to_string(*lo) + " - " + std::to_string(*hi);
}

}  // namespace vora::store
