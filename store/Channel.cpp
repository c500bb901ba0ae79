/*
 * Implements a channel's name and tracks properties and its class ID. The track collection is
 * created once in FinalConstruct, and get_Tracks hands the caller an added reference to it.
 */
#include "store/Channel.h"

namespace vora::store {

HRESULT Channel::FinalConstruct() {
    tracks_ = TrackCollection::CreateObject();
    // A failed create leaves tracks_ empty, and E_OUTOFMEMORY fails the channel's construction.
    return tracks_ ? S_OK : E_OUTOFMEMORY;
}

HRESULT Channel::get_Name(Bstr* pVal) {
    if (!pVal)
        return E_POINTER;
    *pVal = name_;
    return S_OK;
}

HRESULT Channel::put_Name(const Bstr& newVal) {
    name_ = newVal;
    return S_OK;
}

HRESULT Channel::get_Tracks(ITrackCollection** pVal) {
    if (!pVal)
        return E_POINTER;
    *pVal = tracks_.Get();
    if (tracks_)
        tracks_->AddRef();
    return S_OK;
}

HRESULT Channel::GetClassID(CLSID* pClassID) {
    if (!pClassID)
        return E_FAIL;
    *pClassID = CLSID_Channel;
    return S_OK;
}

}  // namespace vora::store
