/*
 * Declares the object track's three classes. EventUnknown and RangeUnknown come wholly from the
 * templates with UnknownPolicy. TrackUnknown adds only the typed event operations, each of which
 * finds an event by exact time through FindValue. The forward declaration lets RangeUnknown name
 * the track before the track is defined.
 */
#pragma once
// The object track: each event holds a counted object reference (null allowed), with its
// event and range classes.
#include "store/ProvideClassInfo.h"
#include "store/RangeT.h"
#include "store/TrackT.h"
#include "store/ValuePolicies.h"

namespace vora::store {

class TrackUnknown;

class EventUnknown final
    : public EventT<EventUnknown, UnknownPolicy, IEventUnknown, ProvideClassInfo> {};

class RangeUnknown final
    : public RangeT<RangeUnknown, TrackUnknown, UnknownPolicy, IRangeUnknown, EventUnknown> {
  public:
    using RangeT::RangeT;
};

class TrackUnknown final : public TrackT<TrackUnknown, UnknownPolicy, ITrackUnknown> {
  public:
    using RangeClass = RangeUnknown;
    static constexpr ETrackType kType = ttUnknown;
    static constexpr const CLSID& kClsid = CLSID_TrackUnknown;

    HRESULT AddEvent(LONG Time, IUnknown* item) override {
        return AddEntry(Time, ComPtr<IUnknown>(item));
    }
    HRESULT ReplaceEvent(LONG Time, IUnknown* item) override {
        // Only the first event with exactly this time is replaced. With no event at that time the
        // result is E_FAIL and nothing is added.
        ComPtr<IUnknown>* value = FindValue(Time);
        if (!value)
            return E_FAIL;
        *value = item;
        return S_OK;
    }
    HRESULT GetEvent(LONG Time, IUnknown** item) override {
        if (!item)
            return E_POINTER;
        ComPtr<IUnknown>* value = FindValue(Time);
        if (!value)
            return E_FAIL;
        // The stored reference is written to item through CopyTo, so the event keeps its own
        // reference.
        return value->CopyTo(item);
    }
};

}  // namespace vora::store
