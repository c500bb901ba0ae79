/*
 * Wires one parser to one recording through a RecordingFiller sink. FinalConstruct makes the sink,
 * put_Parser subscribes it to the parser's _IVoraParserEvents connection point and passes it the
 * subscription, and put_Storage gives it the recording to fill. The sink is the state the members
 * share, and the destructor asks it to unsubscribe.
 */
#include "pipeline/adapter/VoraAdapter.h"

namespace vora::adapter {

HRESULT VoraAdapter::FinalConstruct() {
    sink_ = RecordingFiller::CreateObject();
    // A null sink fails construction with E_OUTOFMEMORY.
    return sink_ ? S_OK : E_OUTOFMEMORY;
}

VoraAdapter::~VoraAdapter() {
    if (sink_)
        sink_->Unsubscribe();
}

HRESULT VoraAdapter::put_Parser(IParser* parser) {
    // The parser attaches once. A second call gets E_FAIL and leaves the first subscription in
    // place.
    if (parser_)
        return E_FAIL;
    if (!sink_)
        return E_OUTOFMEMORY;
    ComPtr<IVoraParser> voraParser;
    // The parser must also offer IVoraParser. Any other IParser is refused with E_INVALIDARG
    // before anything is subscribed.
    if (!parser || FAILED(parser->QueryInterface(&voraParser)) || !voraParser)
        return E_INVALIDARG;
    ComPtr<IConnectionPointContainer> container;
    HRESULT hr = parser->QueryInterface(&container);
    if (FAILED(hr))
        return hr;
    ComPtr<IConnectionPoint> point;
    hr = container->FindConnectionPoint(_IVoraParserEvents::iid, &point);
    if (FAILED(hr))
        return hr;
    DWORD cookie = 0;
    // Advise comes before parser_ is stored, so a failing Advise leaves the adapter without a
    // parser and the call may be made again.
    hr = point->Advise(sink_->Identity(), &cookie);
    if (FAILED(hr))
        return hr;
    parser_ = voraParser;
    point_ = point;
    // The sink receives the parser, the point and the cookie, and the destructor's Unsubscribe
    // goes through the sink.
    sink_->Subscribed(parser_.Get(), point_.Get(), cookie);
    return S_OK;
}

HRESULT VoraAdapter::get_Parser(IParser** parser) {
    if (!parser)
        return E_POINTER;
    *parser = nullptr;
    // With no parser the out pointer stays null and the result is S_OK.
    return parser_ ? parser_->QueryInterface(parser) : S_OK;
}

HRESULT VoraAdapter::put_Storage(IUnknown* storage) {
    ComPtr<IRecording> recording;
    // Only a storage that exposes IRecording is accepted. Anything else gets E_INVALIDARG and
    // leaves the sink untouched.
    if (!storage || FAILED(storage->QueryInterface(&recording)) || !recording)
        return E_INVALIDARG;
    sink_->SetRecording(recording);
    return S_OK;
}

HRESULT VoraAdapter::get_Storage(IUnknown** storage) {
    if (!storage)
        return E_POINTER;
    *storage = nullptr;
    // The recording is read back from the sink, so this is null until put_Storage has succeeded.
    const ComPtr<IRecording>& recording = sink_->Recording();
    return recording ? recording->QueryInterface(storage) : S_OK;
}

}  // namespace vora::adapter
