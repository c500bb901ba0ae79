#pragma once
// The numeric tracks: the track template over a number type, with the pen-up value and the
// vertical limits that drawing uses, the typed event operations and IPlottable. Their
// events offer SetVarData to the store's own code.
#include "store/NumericPlot.h"
#include "store/PlottableImpl.h"
#include "store/ProvideClassInfo.h"
#include "store/RangeT.h"
#include "store/TrackT.h"
#include "store/ValuePolicies.h"

namespace vora::store {

template <class Derived, class T, class ITrackX>
class TrackNumeric : public TrackT<Derived, NumericPolicy<T>, ITrackX, IPlottableImpl<Derived>> {
  public:
    const NumericLimits<T>& Limits() const { return limits_; }

    HRESULT AddEvent(LONG Time, T value) override { return this->AddEntry(Time, value); }
    HRESULT get_PenUpValue(T* pVal) override { return Get(limits_.penUp, pVal); }
    HRESULT put_PenUpValue(T v) override { return Put(v, &limits_.penUp); }
    HRESULT get_MaxValue(T* pVal) override { return Get(limits_.max, pVal); }
    HRESULT put_MaxValue(T v) override { return Put(v, &limits_.max); }
    HRESULT get_MinValue(T* pVal) override { return Get(limits_.min, pVal); }
    HRESULT put_MinValue(T v) override { return Put(v, &limits_.min); }
    HRESULT ReplaceEvent(LONG Time, T item) override {
        T* value = this->FindValue(Time);
        if (!value)
            return E_FAIL;
        *value = item;
        return S_OK;
    }
    HRESULT GetEvent(LONG Time, T* item) override {
        if (!item)
            return E_POINTER;
        T* value = this->FindValue(Time);
        if (!value)
            return E_FAIL;
        *item = *value;
        return S_OK;
    }

  private:
    static HRESULT Get(T from, T* to) {
        if (!to)
            return E_POINTER;
        *to = from;
        return S_OK;
    }
    static HRESULT Put(T from, T* to) {
        *to = from;
        return S_OK;
    }

    NumericLimits<T> limits_;
};

template <class Derived, class T, class IEventX>
class EventNumeric : public EventT<Derived, NumericPolicy<T>, IEventX, ProvideClassInfo> {
  public:
    // Converts v to the event's type; the value stays as it was when that fails.
    HRESULT SetVarData(const Variant& v) { return NumericPolicy<T>::FromVariant(v, &this->value_); }
};

}  // namespace vora::store
