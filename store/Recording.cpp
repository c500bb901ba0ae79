/*
 * Implements the recording object. Text properties are copied in and out through one small helper.
 * LoadFromFile creates an input manager and a file input, gives the manager this recording as its
 * storage, and runs the load synchronously. The Notify methods forward updates to every connected
 * event sink. GetTrack finds a channel by a string key and then a track by an integer index.
 */
#include "store/Recording.h"

#include "interfaces/Input.h"
#include "platform/arena/PageArena.h"
#include "platform/com/ComCreate.h"
#include "platform/com/Variant.h"

namespace vora::store {

namespace {
// Shared by every text property. Only a null output pointer fails, so the setters, which always
// pass a member's address, always return S_OK.
HRESULT CopyText(const Bstr& from, Bstr* to) {
    if (!to)
        return E_POINTER;
    *to = from;
    return S_OK;
}
}  // namespace

HRESULT Recording::FinalConstruct() {
    channels_ = ChannelCollection::CreateObject();
    return channels_ ? S_OK : E_OUTOFMEMORY;
}

HRESULT Recording::get_Channels(IChannelCollection** pVal) {
    if (!pVal)
        return E_POINTER;
    *pVal = channels_.Get();
    if (*pVal)
        (*pVal)->AddRef();
    return S_OK;
}

HRESULT Recording::get_Title(Bstr* pVal) {
    return CopyText(title_, pVal);
}
HRESULT Recording::put_Title(const Bstr& newVal) {
    return CopyText(newVal, &title_);
}
HRESULT Recording::get_Comments(Bstr* pVal) {
    return CopyText(comments_, pVal);
}
HRESULT Recording::put_Comments(const Bstr& newVal) {
    return CopyText(newVal, &comments_);
}
HRESULT Recording::get_Path(Bstr* pVal) {
    return CopyText(path_, pVal);
}

// One synchronous load through the input pipeline. The result is the input chain's last
// error, unchanged; the error information the pipeline set for a failure stays for the
// caller (nothing here sets or clears it).
HRESULT Recording::LoadFromFile(const Bstr& fileName) {
    ComPtr<IInputManager> manager;
    HRESULT hr = CoCreateInstance(CLSID_InputManager, nullptr, CLSCTX_ALL, IInputManager::iid,
                                  manager.AsVoidOut());
    if (FAILED(hr))
        return hr;
    ComPtr<IFileInput> input;
    hr = CoCreateInstance(CLSID_FileInput, nullptr, CLSCTX_ALL, IFileInput::iid, input.AsVoidOut());
    if (FAILED(hr))
        return hr;
    // The storage handed to the manager is this same recording, seen through its IRecording
    // interface, so the pipeline fills the object the caller loaded into.
    ComPtr<IRecording> self(this);

    input->put_Path(fileName);
    manager->put_Storage(self.Get());
    ComPtr<IInputChain> chain;
    hr = manager->AddInput(input.Get(), &chain);
    if (FAILED(hr))
        return hr;
    if (!chain)
        return E_UNEXPECTED;
    // Start's own result is not checked. Success or failure is read back from the chain's last
    // error below.
    manager->Start();
    // The load has taken what it needs: the rest of a huge page it began goes back.
    arena::PageArena::Process().Trim();

    // Starts as E_UNEXPECTED, so a get_LastError that succeeds without writing a value still
    // reports a failed load.
    LONG result = E_UNEXPECTED;
    hr = chain->get_LastError(&result);
    if (FAILED(hr))
        return hr;
    // Only a successful load records the file name as Path. A failed load keeps whatever path was
    // there before.
    if (SUCCEEDED(result))
        path_ = fileName;
    return result;
}

HRESULT Recording::NotifyUpdate(LONG t1, LONG t2) {
    // t1 and t2 are captured by reference and passed to each sink's Updated. NotifyUpdate returns
    // S_OK whatever the sinks return.
    events_.Fire([&](_IRecordingEvents& sink) { return sink.Updated(t1, t2); });
    return S_OK;
}

HRESULT Recording::NotifyTracksAvailable() {
    events_.Fire([](_IRecordingEvents& sink) { return sink.TracksAvailable(); });
    return S_OK;
}

HRESULT Recording::GetTrack(const Variant& _channelId, const Variant& _trackId, ITrack** pVal) {
    if (!pVal)
        return E_POINTER;
    ComPtr<IChannel> channel;
    // The channel key must be a BSTR variant. A wrong type, a failed lookup or a null channel all
    // become E_INVALIDARG, so the caller cannot tell them apart.
    if (_channelId.vt() != VT_BSTR || FAILED(channels_->item(_channelId, &channel)) || !channel)
        return E_INVALIDARG;
    ComPtr<ITrackCollection> tracks;
    HRESULT hr = channel->get_Tracks(&tracks);
    if (FAILED(hr))
        return hr;
    ComPtr<ITrack> track;
    // The track id must be exactly VT_I4. A VT_I2 or a string holding a number is rejected as
    // E_INVALIDARG, the same as an index out of range.
    if (_trackId.vt() != VT_I4 || FAILED(tracks->item(_trackId, &track)) || !track)
        return E_INVALIDARG;
    // The reference goes out through QueryInterface rather than a plain copy, so *pVal carries its
    // own count and the local ComPtr can release on return.
    return track->QueryInterface(ITrack::iid, reinterpret_cast<void**>(pVal));
}

}  // namespace vora::store
