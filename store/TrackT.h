#pragma once
// The track template: a named, time-sorted list of events with ITrack, the typed event
// operations' common part and IPersistStream. Every track class but the XML track is made
// from it:
//
//     class TrackByte : public TrackNumeric<TrackByte, BYTE, ITrackByte, RangeByte> {...};
//
// Derived supplies kType, kClsid and the range class RangeClass (constructible from the
// track, its selection, t1, t2 and the whole-track flag).
#include <memory>
#include <new>

#include "interfaces/Storage.h"
#include "platform/com/ClassInfo.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/com/Persist.h"
#include "platform/com/PropertyNotifySink.h"
#include "store/EventArray.h"
#include "platform/com/StreamWrite.h"
#include "store/TrackTime.h"

namespace vora::store {

// A text as tracks store it: up to its first null character; null stays null.
inline Bstr UpToFirstNull(const Bstr& s) {
    if (s.IsNull())
        return Bstr();
    return Bstr(s.View().substr(0, s.View().find('\0')));
}

template <class Derived, class Policy, class ITrackX, class... Extra>
class TrackT : public ComObject<Derived, ITrackX, IPersistStream, ConnectionPointContainer,
                                ProvideClassInfo2<void>, Extra...> {
  public:
    using Stored = typename Policy::Stored;
    using Events = EventArray<Stored>;

    const Events& GetEvents() const { return events_; }
    const Bstr& NameText() const { return name_; }

    // ITrack
    HRESULT get_Tag(Bstr* pVal) override { return CopyText(tag_, pVal); }
    HRESULT put_Tag(const Bstr& v) override { return StoreText(v, &tag_); }
    HRESULT get_Length(LONG* pVal) override {
        if (!pVal)
            return E_POINTER;
        *pVal = static_cast<LONG>(events_.Size());
        return S_OK;
    }
    HRESULT get_Name(Bstr* pVal) override { return CopyText(name_, pVal); }
    HRESULT put_Name(const Bstr& v) override { return StoreText(v, &name_); }
    HRESULT get_Type(ETrackType* pVal) override {
        if (!pVal)
            return E_POINTER;
        *pVal = Derived::kType;
        return S_OK;
    }
    HRESULT GetRange(LONG t1, LONG t2, IRange** range) override {
        return MakeRange(events_.Select(t1, t2, false), t1, t2, FALSE_, range);
    }
    HRESULT SaveToFile(const Bstr&) override { return E_NOTIMPL; }
    HRESULT get_LastEventTime(LONG* pVal) override {
        if (!pVal)
            return E_POINTER;
        *pVal = events_.LastEventTime();
        return S_OK;
    }
    HRESULT GetAll(IRange** range) override {
        return MakeRange(events_.All(), -1, -1, TRUE_, range);
    }
    HRESULT get_StartTime(DATE* pVal) override {
        if (!pVal)
            return E_POINTER;
        *pVal = startTime_;
        return S_OK;
    }
    HRESULT put_StartTime(DATE v) override {
        startTime_ = v;
        return S_OK;
    }
    HRESULT ToAbsoluteTime(LONG t, VARIANT_BOOL bLocal, DATE* pVal) override {
        return AbsoluteTrackTime(startTime_, t, bLocal, pVal);
    }
    HRESULT get_LocalStartTime(DATE* pVal) override { return LocalTrackTime(startTime_, pVal); }

    // IPersistStream
    HRESULT GetClassID(CLSID* pClassID) override {
        if (!pClassID)
            return E_FAIL;
        *pClassID = Derived::kClsid;
        return S_OK;
    }
    HRESULT IsDirty() override { return dirty_ ? S_OK : S_FALSE; }
    HRESULT Load(IStream*) override { return S_OK; }
    // Each event as its 4-byte little-endian time and its value. A failed write ends the
    // save with its result, and the track stays dirty.
    HRESULT Save(IStream* stream, BOOL fClearDirty) override {
        if (!stream)
            return E_POINTER;
        for (size_t i = 0; i < events_.Size(); ++i) {
            HRESULT hr = com::WriteLittleEndian<LONG>(stream, events_[i].time);
            if (SUCCEEDED(hr))
                hr = Policy::Write(stream, events_[i].value);
            if (FAILED(hr))
                return hr;
        }
        if (fClearDirty)
            dirty_ = FALSE_;
        return S_OK;
    }
    HRESULT GetSizeMax(ULARGE_INTEGER* pcbSize) override {
        if (!pcbSize)
            return E_POINTER;
        *pcbSize = Policy::kStreamSize ? events_.Size() * (4 + Policy::kStreamSize) : 0;
        return S_OK;
    }

  protected:
    TrackT() = default;

    // Adds an event by the template's rule; E_OUTOFMEMORY leaves the track unchanged.
    HRESULT AddEntry(LONG t, Stored value) {
        try {
            events_.Add(t, std::move(value));
            return S_OK;
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
    }
    // The first event with exactly time t, or null.
    Stored* FindValue(LONG t) {
        size_t i = events_.Find(t);
        // addressof: a stored ComPtr overloads operator&.
        return i < events_.Size() ? std::addressof(events_[i].value) : nullptr;
    }

    static HRESULT CopyText(const Bstr& from, Bstr* to) {
        if (!to)
            return E_POINTER;
        *to = from;
        return S_OK;
    }
    static HRESULT StoreText(const Bstr& from, Bstr* to) {
        *to = UpToFirstNull(from);
        return S_OK;
    }

    Events events_;
    ConnectionPoint<_TrackEvents> trackEvents_{this};
    ConnectionPoint<IPropertyNotifySink> propertyNotify_{this};

  private:
    HRESULT MakeRange(EventRun run, LONG t1, LONG t2, BOOL whole, IRange** range) {
        if (!range)
            return E_POINTER;
        *range = nullptr;
        using Range = typename Derived::RangeClass;
        ComPtr<Range> r =
            Range::CreateObject(ComPtr<Derived>(static_cast<Derived*>(this)), run, t1, t2, whole);
        if (!r)
            return E_OUTOFMEMORY;
        return r->QueryInterface(IRange::iid, reinterpret_cast<void**>(range));
    }

    BOOL dirty_ = FALSE_;
    Bstr name_{"Unnamed Track"};
    Bstr tag_{""};
    DATE startTime_ = 0.0;
};

}  // namespace vora::store
