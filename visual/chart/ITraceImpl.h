#pragma once
// What every trace of the chart shares: its `Track` property, held under the class's own
// track interface, and an IPlottable side that hands drawing, extent and hit test to the
// track's own drawing when the track has one (the numeric tracks). A trace class that draws
// for itself overrides Plot and Query.
//
//     class LineTrace : public ITraceImpl<LineTrace, ILineTrace, ITrack> { ... };
#include "interfaces/VorVisual.h"
#include "platform/com/ClassInfo.h"
#include "platform/com/ComObject.h"

namespace vora::visual {

template <class Derived, class Dual, class TrackInterface>
class ITraceImpl : public ComObject<Derived, Dual, IPlottable, ProvideClassInfo2<void>> {
  public:
    // ITrace
    HRESULT get_Track(ITrack** pVal) override {
        if (!pVal)
            return E_POINTER;
        *pVal = nullptr;
        if (track_)
            track_->QueryInterface(ITrack::iid, reinterpret_cast<void**>(pVal));
        return S_OK;
    }

    HRESULT put_Track(ITrack* newVal) override {
        if (!SameObject(newVal, track_.Get())) {
            track_ = nullptr;
            if (newVal)
                newVal->QueryInterface(TrackInterface::iid, track_.AsVoidOut());
            // What was drawn from the old track belongs to another recording.
            TrackReplaced();
        }
        plottable_ = nullptr;
        if (!track_)
            return E_INVALIDARG;
        track_->QueryInterface(IPlottable::iid, plottable_.AsVoidOut());
        return S_OK;
    }

    // IPlottable
    HRESULT Plot(const SizeInfo& si, const DrawInfo& di) override {
        return plottable_ ? plottable_->Plot(si, di) : S_OK;
    }
    HRESULT GetExtent(LONG scale, LONG* left, LONG* right) override {
        if (!left || !right)
            return E_POINTER;
        return plottable_ ? plottable_->GetExtent(scale, left, right) : S_FALSE;
    }
    HRESULT Query(const SizeInfo& si, const DrawInfo& di, LONG x, LONG y,
                  Variant* retVal) override {
        if (!retVal)
            return E_POINTER;
        return plottable_ ? plottable_->Query(si, di, x, y, retVal) : S_FALSE;
    }

  protected:
    ITraceImpl() = default;

    // Called when another track (or none) replaces the one held.
    virtual void TrackReplaced() {}

    ComPtr<TrackInterface> track_;
    ComPtr<IPlottable> plottable_;  // the track's own drawing, null when it has none
};

}  // namespace vora::visual
