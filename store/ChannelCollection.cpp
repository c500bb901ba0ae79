/*
 * Implements the channel collection keyed by name. Add creates a channel, stores it under its name
 * and gives the caller a reference, while item looks one up by a string index. The enumerator
 * holds a snapshot of every channel, in the map's sorted name order, as IDispatch variants.
 */
#include "store/ChannelCollection.h"

#include "platform/com/EnumVariant.h"
#include "platform/com/Variant.h"

namespace vora::store {

HRESULT ChannelCollection::get__NewEnum(IUnknown** ppUnk) {
    if (!ppUnk)
        return E_POINTER;
    *ppUnk = nullptr;
    try {
        std::vector<Variant> items;
        items.reserve(channels_.size());
        for (const auto& [name, channel] : channels_)
            items.emplace_back(static_cast<IDispatch*>(static_cast<IChannel*>(channel.Get())));
        return EnumVariant::Create(std::move(items), IID_IUnknown, reinterpret_cast<void**>(ppUnk));
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

HRESULT ChannelCollection::item(const Variant& Index, IChannel** pVal) {
    if (!pVal)
        return E_POINTER;
    // Only string indices are accepted; numeric positions are refused.
    if (Index.vt() != VT_BSTR)
        return E_INVALIDARG;
    auto it = channels_.find(Index.bstrVal().Str());
    *pVal = it == channels_.end() ? nullptr : static_cast<IChannel*>(it->second.Get());
    if (*pVal)
        (*pVal)->AddRef();
    return S_OK;
}

HRESULT ChannelCollection::get_Count(LONG* pVal) {
    if (!pVal)
        return E_POINTER;
    *pVal = static_cast<LONG>(channels_.size());
    return S_OK;
}

HRESULT ChannelCollection::Add(const Bstr& channelName, IChannel** pVal) {
    // Checked first: a channel nobody receives would be stored but unreachable by its caller.
    if (!pVal)
        return E_POINTER;
    *pVal = nullptr;
    const std::string& name = channelName.Str();  // a null name is the empty name
    // Duplicate names are refused, and the first channel keeps the name.
    if (channels_.count(name))
        return E_INVALIDARG;
    ComPtr<Channel> channel;
    HRESULT hr = Channel::TryCreateObject(&channel);
    if (FAILED(hr))
        return hr;
    // The channel is named before it is stored, so the map key and the channel's name agree.
    channel->put_Name(Bstr(name));
    try {
        channels_.emplace(name, channel);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    *pVal = channel.Detach();
    return S_OK;
}

}  // namespace vora::store
