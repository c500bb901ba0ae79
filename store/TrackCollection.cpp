/*
 * Holds a channel's tracks in a vector of time-and-track entries, addressed by position. Add
 * appends and returns the new position as the track id. Remove erases an entry and so renumbers
 * every later id. item and get_Time read through one bounds check in At. _NewEnum builds a list of
 * the current tracks for an enumerator.
 */
#include "store/TrackCollection.h"

#include "platform/com/EnumVariant.h"
#include "platform/com/Variant.h"

namespace vora::store {

HRESULT TrackCollection::get__NewEnum(IUnknown** ppUnk) {
    if (!ppUnk)
        return E_POINTER;
    *ppUnk = nullptr;
    try {
        std::vector<Variant> items;
        items.reserve(entries_.size());
        for (const Entry& e : entries_)
            items.emplace_back(static_cast<IDispatch*>(e.track.Get()));
        return EnumVariant::Create(std::move(items), IID_IUnknown, reinterpret_cast<void**>(ppUnk));
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

const TrackCollection::Entry* TrackCollection::At(const Variant& index) const {
    if (index.vt() != VT_I4)
        return nullptr;
    LONG i = index.lVal();
    // Example: with 3 entries, index 3 or -1 gives null and index 2 gives the last entry.
    if (i < 0 || static_cast<size_t>(i) >= entries_.size())
        return nullptr;
    return &entries_[static_cast<size_t>(i)];
}

HRESULT TrackCollection::item(const Variant& Index, ITrack** pVal) {
    if (!pVal)
        return E_POINTER;
    const Entry* e = At(Index);
    if (!e)
        return E_INVALIDARG;
    return e->track.CopyTo(pVal);
}

HRESULT TrackCollection::get_Count(LONG* pVal) {
    if (!pVal)
        return E_POINTER;
    *pVal = static_cast<LONG>(entries_.size());
    return S_OK;
}

HRESULT TrackCollection::Add(LONG Time, ITrack* pTrack, LONG* trackId) {
    if (!pTrack || !trackId)
        return E_POINTER;
    try {
        entries_.push_back(Entry{Time, ComPtr<ITrack>(pTrack)});
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    *trackId = static_cast<LONG>(entries_.size() - 1);
    return S_OK;
}

HRESULT TrackCollection::Edit(LONG trackId, LONG Time) {
    // Taken as unsigned: a negative id is out of range.
    if (static_cast<ULONG>(trackId) >= entries_.size())
        return E_INVALIDARG;
    entries_[static_cast<ULONG>(trackId)].time = Time;
    return S_OK;
}

HRESULT TrackCollection::Remove(LONG trackId) {
    if (static_cast<ULONG>(trackId) >= entries_.size())
        return E_INVALIDARG;
    // Erasing shifts the later entries, so after Remove(0) the track that had id 1 has id 0.
    // Callers holding ids must allow for this.
    entries_.erase(entries_.begin() + static_cast<ULONG>(trackId));
    return S_OK;
}

HRESULT TrackCollection::get_Time(const Variant& Index, LONG* pVal) {
    if (!pVal)
        return E_POINTER;
    const Entry* e = At(Index);
    if (!e)
        return E_INVALIDARG;
    *pVal = e->time;
    return S_OK;
}

}  // namespace vora::store
