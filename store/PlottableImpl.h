#pragma once
// IPlottable of the numeric tracks: the curve, its extent and the hover text, over the
// track's events, limits and name (Derived: GetEvents(), Limits(), NameText()).
#include "platform/com/Variant.h"
#include "store/NumericPlot.h"

namespace vora::store {

template <class Derived>
struct IPlottableImpl : IPlottable {
    HRESULT Plot(const SizeInfo& si, const DrawInfo& di) override {
        const Derived& self = Self();
        return PlotCurve(self.GetEvents(), self.Limits(), si, di);
    }
    HRESULT GetExtent(LONG scale, LONG* left, LONG* right) override {
        return CurveExtent(Self().GetEvents(), scale, left, right);
    }
    HRESULT Query(const SizeInfo& si, const DrawInfo&, LONG x, LONG y, Variant* retVal) override {
        if (!retVal)
            return E_POINTER;
        const Derived& self = Self();
        if (si.timeScale <= 0)
            return E_INVALIDARG;
        auto text = HoverText(self.GetEvents(), self.Limits(), self.NameText().Str(), si, x, y);
        if (!text)
            return S_FALSE;
        *retVal = Variant(Bstr(std::move(*text)));
        return S_OK;
    }

  protected:
    ~IPlottableImpl() = default;

  private:
    const Derived& Self() { return *static_cast<const Derived*>(this); }
};

}  // namespace vora::store
