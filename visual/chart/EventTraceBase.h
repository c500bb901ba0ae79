#pragma once
// A trace that draws items of its own along the time axis (events, ST events, ECG
// complexes): the trace parts of ITraceImpl and a cache of the items laid out at one time
// scale. The cache is laid out again at the next paint after the time scale changes or
// another track replaces the one held; the items of another track are never drawn.
#include <string>
#include <utility>

#include "platform/com/Variant.h"
#include "visual/chart/ITraceImpl.h"
#include "visual/chart/TraceItemCache.h"
#include "visual/geometry/ChartMath.h"

namespace vora::visual {

template <class Derived, class Dual, class TrackInterface, class Item>
class EventTraceBase : public ITraceImpl<Derived, Dual, TrackInterface> {
  public:
    // The items of the last layout (for tests).
    const TraceItemCache<Item>& Cache() const { return cache_; }

  protected:
    EventTraceBase() = default;

    void TrackReplaced() override {
        cache_.Clear();
        built_ = false;
    }

    // S_OK when this call is the trace's to draw: the foreground pass, a track, a device and
    // a time scale; S_FALSE outside the foreground pass or without a track.
    HRESULT CanPlot(const SizeInfo& si, const DrawInfo& di) const {
        if (di.mode != dmForeground || !this->track_)
            return S_FALSE;
        if (!di.hdc)
            return E_POINTER;
        return si.timeScale < 1 ? E_INVALIDARG : S_OK;
    }

    // The items that may show in the band rectangle.
    std::span<const Item> VisibleItems(const SizeInfo& si) const {
        return cache_.SelectRange(Saturate(int64_t{si.rcBounds.left} + si.xOffset),
                                  Saturate(int64_t{si.rcBounds.right} + si.xOffset));
    }
    // The items a hover at scaled time x may hit.
    std::span<const Item> ItemsNear(LONG x) const {
        return cache_.SelectRange(Saturate(int64_t{x} - 1000), Saturate(int64_t{x} + 1000));
    }

    // The font size a hover measures the items with: the size of its unit scale, or, where
    // the caller has none (the plot control's hover passes 0), the size of the last paint,
    // whose layout the hover reads.
    LONG HoverFontSize(LONG sizeOfUnitScale) const {
        return sizeOfUnitScale > 0 ? sizeOfUnitScale : paintedFontSize_;
    }
    void Painted(LONG fontSize) { paintedFontSize_ = fontSize; }

    bool BuiltFor(LONG msPerPixel) const {
        return built_ && cache_.Columns().msPerPixel == msPerPixel;
    }

    // Empties the cache for a layout at this scale, which then counts as built, also when
    // the layout fails part of the way.
    void StartLayout(LONG msPerPixel) {
        built_ = true;
        cache_.Columns().msPerPixel = msPerPixel;
        cache_.Clear();
    }

    TraceItemCache<Item> cache_;

  private:
    bool built_ = false;
    LONG paintedFontSize_ = 0;
};

// The hover answer of the items under a point: their texts, one line each, as plain text.
class HoverLines {
  public:
    void Add(const std::string& line) {
        if (!text_.empty())
            text_ += "\r\n";
        text_ += line;
    }
    // S_FALSE with retVal untouched when no item was hit.
    HRESULT Answer(Variant* retVal) {
        if (text_.empty())
            return S_FALSE;
        *retVal = Variant(std::move(text_));
        return S_OK;
    }

  private:
    std::string text_;
};

}  // namespace vora::visual
