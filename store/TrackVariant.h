#pragma once
// The variant track: each event holds an owned copy of a value. A by-reference value is
// copied as the value it points at, so the track never keeps a caller's storage.
#include "store/ProvideClassInfo.h"
#include "store/RangeT.h"
#include "store/TrackT.h"
#include "store/ValuePolicies.h"

namespace vora::store {

class TrackVariant;

class EventVariant final
    : public EventT<EventVariant, VariantPolicy, IEventVariant, ProvideClassInfo> {};

class RangeVariant final : public RangeT<RangeVariant, TrackVariant, VariantPolicy, IRangeVariant,
                                         EventVariant, ProvideClassInfo> {
  public:
    using RangeT::RangeT;
};

class TrackVariant final : public TrackT<TrackVariant, VariantPolicy, ITrackVariant> {
  public:
    using RangeClass = RangeVariant;
    static constexpr ETrackType kType = ttVariant;
    static constexpr const CLSID& kClsid = CLSID_TrackVariant;

    HRESULT AddEvent(LONG Time, const Variant& item) override {
        Variant copy;
        HRESULT hr = copy.CopyInd(item);
        if (FAILED(hr))
            return hr;
        return AddEntry(Time, std::move(copy));
    }
    // A failed copy leaves the event's old value.
    HRESULT ReplaceEvent(LONG Time, const Variant& item) override {
        Variant* value = FindValue(Time);
        if (!value)
            return E_FAIL;
        Variant copy;
        HRESULT hr = copy.CopyInd(item);
        if (FAILED(hr))
            return hr;
        value->Swap(copy);
        return S_OK;
    }
    HRESULT GetEvent(LONG Time, Variant* item) override {
        if (!item)
            return E_POINTER;
        Variant* value = FindValue(Time);
        if (!value)
            return E_FAIL;
        return item->Copy(*value);
    }
};

}  // namespace vora::store
