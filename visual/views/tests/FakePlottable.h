#pragma once
// A chart element for plot-manager tests: it writes every call it gets into a shared log,
// with the device's clip box at the time, has a fixed data extent, and answers the hit test
// as it is told.
#include <cstdio>
#include <string>
#include <vector>

#include "interfaces/Storage.h"
#include "platform/com/ComObject.h"
#include "platform/com/Variant.h"

namespace vora::visual::testing {

using Log = std::vector<std::string>;

inline std::string RectText(const RECT& r) {
    char text[80];
    std::snprintf(text, sizeof text, "(%d,%d,%d,%d)", r.left, r.top, r.right, r.bottom);
    return text;
}

class FakePlottable : public ComObject<FakePlottable, IPlottable> {
  public:
    FakePlottable(std::string name, Log* log) : name_(std::move(name)), log_(log) {}

    // The data's extent in ms; none when first > last.
    void SetExtent(LONG first, LONG last) {
        first_ = first;
        last_ = last;
    }
    void SetQueryResult(HRESULT hr) { query_ = hr; }
    // In the clip pass, cut this rectangle out of the clip.
    void SetClipCut(RECT rc) { cut_ = rc; }

    HRESULT Plot(const SizeInfo& si, const DrawInfo& di) override {
        log_->push_back(name_ + " pass " + std::to_string(di.mode) + " rc " +
                        RectText(si.rcBounds) + " x " + std::to_string(si.xOffset) + " mode '" +
                        si.mode.Str() + "' clip " + RectText(di.hdc->GetClipBox()));
        if (di.mode == dmClip && !IsRectEmpty(cut_))
            di.hdc->ExcludeClipRect(cut_);
        return S_OK;
    }
    HRESULT GetExtent(LONG scale, LONG* left, LONG* right) override {
        if (first_ > last_)
            return S_FALSE;
        *left = first_ / scale;
        *right = last_ / scale;
        return S_OK;
    }
    HRESULT Query(const SizeInfo& si, const DrawInfo&, LONG x, LONG y, Variant* retVal) override {
        log_->push_back(name_ + " query x " + std::to_string(x) + " y " + std::to_string(y) +
                        " rows " + std::to_string(si.rcBounds.top) + ".." +
                        std::to_string(si.rcBounds.bottom));
        if (query_ == S_OK)
            *retVal = Variant(name_);
        return query_;
    }

  private:
    std::string name_;
    Log* log_;
    LONG first_ = 1;
    LONG last_ = 0;
    HRESULT query_ = S_FALSE;
    RECT cut_{};
};

}  // namespace vora::visual::testing
