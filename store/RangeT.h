#pragma once
// The range template: a cursor over a run of a track's events, read in place. The range
// holds a reference to its track and keeps positions as indexes that every read checks
// against the track's current length, so it never reads storage that a later AddEvent
// moved. A range made by class id has no track: every operation then gives E_FAIL.
//
// TrackClass is the concrete track (GetEvents(), Policy); EventClass the event object class
// (Set(time, value)).
#include <memory>

#include "interfaces/Storage.h"
#include "platform/com/ComObject.h"
#include "platform/com/Variant.h"
#include "store/RangeCursor.h"

namespace vora::store {

template <class Derived, class TrackClass, class Policy, class IRangeX, class EventClass,
          class... Extra>
class RangeT : public ComObject<Derived, IRangeX, Extra...> {
  public:
    using DataT = typename Policy::Data;
    using Entry = EventEntry<typename Policy::Stored>;

    // IRange
    HRESULT MoveFirst() override { return track_ ? cursor_.MoveFirst() : E_FAIL; }
    HRESULT MoveLast() override { return track_ ? cursor_.MoveLast() : E_FAIL; }
    HRESULT MoveNext() override { return track_ ? cursor_.MoveNext() : E_FAIL; }
    HRESULT MovePrevious() override { return track_ ? cursor_.MovePrevious() : E_FAIL; }
    HRESULT Time(LONG* retVal) override {
        const Entry* e = nullptr;
        HRESULT hr = Current(retVal, &e);
        if (SUCCEEDED(hr))
            *retVal = e->time;
        return hr;
    }
    HRESULT StringData(Bstr* retVal) override {
        const Entry* e = nullptr;
        HRESULT hr = Current(retVal, &e);
        if (FAILED(hr))
            return hr;
        Variant v;
        hr = Policy::ToVariant(e->value, &v);
        if (SUCCEEDED(hr))
            hr = v.ChangeType(VT_BSTR);
        if (FAILED(hr))
            return hr;
        *retVal = v.bstrVal();
        return S_OK;
    }
    HRESULT Event(IEvent** retVal) override {
        const Entry* e = nullptr;
        HRESULT hr = Current(retVal, &e);
        if (FAILED(hr))
            return hr;
        *retVal = nullptr;
        ComPtr<EventClass> ev = EventClass::CreateObject();
        if (!ev)
            return E_OUTOFMEMORY;
        hr = ev->Set(e->time, e->value);
        if (FAILED(hr))
            return hr;
        return ev->QueryInterface(IEvent::iid, reinterpret_cast<void**>(retVal));
    }
    HRESULT IsEmpty(VARIANT_BOOL* retVal) override {
        return Answer(retVal, [&] { return cursor_.IsEmpty(); });
    }
    HRESULT IsAtBOF(VARIANT_BOOL* retVal) override {
        return Answer(retVal, [&] { return cursor_.IsAtBOF(); });
    }
    HRESULT IsAtEOF(VARIANT_BOOL* retVal) override {
        return Answer(retVal, [&] { return cursor_.IsAtEOF(); });
    }
    // IRangeX
    HRESULT Data(DataT* out) override {
        const Entry* e = nullptr;
        HRESULT hr = Current(out, &e);
        if (FAILED(hr))
            return hr;
        return Policy::CopyOut(e->value, out);
    }

    // Operations of the store's own code.
    HRESULT Count(LONG* n) {
        if (!track_)
            return E_FAIL;
        if (!n)
            return E_POINTER;
        *n = cursor_.Count();
        return S_OK;
    }
    HRESULT MoveTo(LONG n) { return track_ ? cursor_.MoveTo(n) : E_FAIL; }

    // Made by class id: no track.
    RangeT() = default;
    RangeT(ComPtr<TrackClass> track, EventRun run, LONG t1, LONG t2, BOOL whole)
        : track_(std::move(track)),
          cursor_(run),
          t1_(t1),
          t2_(t2),
          changeCount_(track_->GetEvents().ChangeCount()),
          whole_(whole) {}

  private:
    template <class Out>
    HRESULT Current(Out* out, const Entry** e) {
        if (!track_)
            return E_FAIL;
        if (!out)
            return E_POINTER;
        const auto& events = track_->GetEvents();
        size_t i = 0;
        if (FAILED(cursor_.Current(events.Size(), &i)))
            return E_FAIL;
        *e = &events[i];
        return S_OK;
    }
    template <class F>
    HRESULT Answer(VARIANT_BOOL* retVal, F f) {
        if (!track_)
            return E_FAIL;
        if (!retVal)
            return E_POINTER;
        *retVal = f() ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }

    ComPtr<TrackClass> track_;
    RangeCursor cursor_;
    LONG t1_ = -1;
    LONG t2_ = -1;
    LONG changeCount_ = 0;  // kept as the track had it; nothing compares it
    BOOL whole_ = FALSE_;
};

// The event template: an independent snapshot of one event's time and value.
template <class Derived, class Policy, class IEventX, class... Extra>
class EventT : public ComObject<Derived, IEventX, Extra...> {
  public:
    using Stored = typename Policy::Stored;

    HRESULT get_Time(LONG* pVal) override {
        if (!pVal)
            return E_POINTER;
        *pVal = time_;
        return S_OK;
    }
    HRESULT get_VarData(Variant* pVal) override {
        if (!pVal)
            return E_POINTER;
        return Policy::ToVariant(value_, pVal);
    }
    HRESULT get_Data(typename Policy::Data* pVal) override {
        if (!pVal)
            return E_POINTER;
        return Policy::CopyOut(value_, pVal);
    }

    // Fills the snapshot (ranges' Event).
    HRESULT Set(LONG time, const Stored& value) {
        time_ = time;
        return Policy::Assign(std::addressof(value_), value);
    }

  protected:
    LONG time_ = 0;
    Stored value_{};
};

}  // namespace vora::store
