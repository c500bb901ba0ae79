/*
 * Keeps one InputChain per input Id and wires each chain once its input names a MIME type.
 * AddInput needs the storage to be set, makes the chain and subscribes the shared InputEventsSink
 * to the input's _IInputEvents. Start runs every input. The MimeTypeAvailable event reaches Wire,
 * which creates the format's parser and adapter, connects them to the storage and gives the parser
 * to the input. EndOfInput drops the subscription. The sink points back to this manager and is
 * detached in the destructor before the chains are unsubscribed.
 */
#include "pipeline/input/InputManager.h"

#include "pipeline/input/SupportedFormat.h"
#include "platform/com/ComCreate.h"

namespace vora::input {

HRESULT InputManager::FinalConstruct() {
    sink_ = InputEventsSink::CreateObject(this);
    return sink_ ? S_OK : E_OUTOFMEMORY;
}

InputManager::~InputManager() {
    // Detach comes before the unsubscribing. The sink answers E_FAIL to any event while its
    // manager pointer is null.
    if (sink_)
        sink_->Detach();
    for (auto& [id, entry] : chains_)
        Unsubscribe(entry);
}

HRESULT InputManager::AddInput(IUnknown* input, IInputChain** chain) {
    if (!chain)
        return E_POINTER;
    *chain = nullptr;
    if (!input)
        return E_INVALIDARG;
    ComPtr<IInput> in;
    if (FAILED(input->QueryInterface(&in)) || !in)
        return E_INVALIDARG;
    Bstr id;
    HRESULT hr = in->get_Id(&id);
    if (FAILED(hr))
        return hr;
    // The storage must be set before any input is added, because Wire passes it to each adapter.
    if (!storage_)
        return E_FAIL;
    // A second input under the same Id would orphan the first chain and its subscription.
    if (chains_.contains(id.Str()))
        return E_INVALIDARG;
    if (!sink_)
        return E_OUTOFMEMORY;

    ComPtr<InputChain> newChain = InputChain::CreateObject();
    if (!newChain)
        return E_OUTOFMEMORY;
    Entry entry;
    entry.chain = newChain;
    newChain->SetInput(in.Get());

    ComPtr<IConnectionPointContainer> container;
    // An input with no usable connection point is still added. It sends this manager no events, so
    // it is never wired.
    if (SUCCEEDED(in->QueryInterface(&container)) && container &&
        SUCCEEDED(container->FindConnectionPoint(_IInputEvents::iid, &entry.point)) &&
        entry.point) {
        // A failed Advise resets the point, so Unsubscribe later skips Unadvise for a cookie that
        // was never given.
        if (FAILED(entry.point->Advise(sink_->Identity(), &entry.cookie)))
            entry.point.Reset();
    }
    newChain->SetState(icsNotStarted);
    chains_.emplace(id.Str(), std::move(entry));
    // The caller's reference comes from this QueryInterface, and the map keeps its own.
    return newChain->Identity()->QueryInterface(chain);
}

HRESULT InputManager::Start() {
    // Snapshot the chains: an input's events reach back into this manager.
    std::vector<ComPtr<InputChain>> chains;
    for (auto& [id, entry] : chains_)
        chains.push_back(entry.chain);
    // Each chain passes through icsStarting. A Start that returns anything but S_OK, S_FALSE
    // included, marks the chain icsError with that code. Otherwise the chain keeps the state Wire
    // gave it, such as icsReadingData. The manager's own Start returns S_OK in every case.
    for (const ComPtr<InputChain>& chain : chains) {
        chain->SetState(icsStarting);
        HRESULT hr = chain->Input()->Start();
        if (hr != S_OK) {
            chain->SetLastErrorCode(hr);
            chain->SetState(icsError);
        }
    }
    return S_OK;
}

HRESULT InputManager::get_InputChain(const Bstr& inputId, IInputChain** chain) {
    if (!chain)
        return E_POINTER;
    *chain = nullptr;
    // An unknown Id is E_INVALIDARG here, but E_FAIL in the event handlers below.
    Entry* entry = Find(inputId.Str());
    if (!entry)
        return E_INVALIDARG;
    return entry->chain->Identity()->QueryInterface(chain);
}

HRESULT InputManager::put_Storage(IUnknown* storage) {
    // Chains that are already wired are not given the new storage. Only later Wire calls use it.
    storage_ = storage;
    return S_OK;
}

HRESULT InputManager::get_Storage(IUnknown** storage) {
    if (!storage)
        return E_POINTER;
    *storage = nullptr;
    if (!storage_)
        return S_OK;
    return storage_->QueryInterface(storage);
}

HRESULT InputManager::OnMimeTypeAvailable(const Bstr& inputId, const Bstr& mimeType) {
    Entry* entry = Find(inputId.Str());
    if (!entry)
        return E_FAIL;
    // Copying the ComPtr keeps the chain alive while Wire calls out to the adapter and the input.
    ComPtr<InputChain> chain = entry->chain;
    return Wire(*chain, mimeType.Str());
}

HRESULT InputManager::OnEndOfInput(const Bstr& inputId) {
    Entry* entry = Find(inputId.Str());
    if (!entry)
        return E_FAIL;
    // Only the subscription ends. The chain stays in the map, so its state and error stay readable
    // and its Id stays taken.
    Unsubscribe(*entry);
    return S_OK;
}

InputManager::Entry* InputManager::Find(const std::string& id) {
    auto it = chains_.find(id);
    return it == chains_.end() ? nullptr : &it->second;
}

void InputManager::Unsubscribe(Entry& entry) {
    // Moving the point out clears entry.point, so a second Unsubscribe, such as the destructor's
    // after EndOfInput, does nothing.
    if (ComPtr<IConnectionPoint> point = std::move(entry.point))
        point->Unadvise(entry.cookie);
    entry.cookie = 0;
}

HRESULT InputManager::Wire(InputChain& chain, const std::string& mimeType) {
    std::optional<SupportedFormat> format = FindSupportedFormat(mimeType);
    // Each failure in Wire records its own state and code on the chain, but returns plain E_FAIL
    // to the input's event.
    if (!format) {
        chain.SetState(icsUnknownType);
        chain.SetLastErrorCode(E_FAIL);
        return E_FAIL;
    }
    ComPtr<IParser> parser;
    HRESULT hr = CoCreateInstance(format->parserProgId, &parser);
    if (FAILED(hr)) {
        chain.SetState(icsNoParser);
        chain.SetLastErrorCode(hr);
        return E_FAIL;
    }
    ComPtr<IAdapter> adapter;
    hr = CoCreateInstance(format->adapterProgId, &adapter);
    if (FAILED(hr)) {
        chain.SetState(icsNoAdapter);
        chain.SetLastErrorCode(hr);
        return E_FAIL;
    }
    // Adapter and parser are attached to the chain before they are connected, so a chain whose
    // adapter refuses them still shows both.
    chain.SetAdapter(adapter.Get());
    chain.SetParser(parser.Get());
    // An adapter that cannot take the parser or the storage would leave the recording empty:
    // the input then gets no parser and fails the load.
    hr = chain.Adapter()->put_Parser(chain.Parser());
    if (SUCCEEDED(hr))
        hr = chain.Adapter()->put_Storage(storage_.Get());
    if (FAILED(hr)) {
        chain.SetState(icsNoAdapter);
        chain.SetLastErrorCode(hr);
        return E_FAIL;
    }
    // The input gets the parser last, only once the adapter is subscribed to it and holds the
    // storage. The result of put_parser is not checked.
    chain.Input()->put_parser(chain.Parser());
    chain.SetState(icsReadingData);
    return S_OK;
}

HRESULT InputEventsSink::MimeTypeAvailable(const Bstr& inputId, const Bstr& mimeType) {
    // With no manager the event is refused with E_FAIL.
    return manager_ ? manager_->OnMimeTypeAvailable(inputId, mimeType) : E_FAIL;
}

// Data events are accepted and ignored.
HRESULT InputEventsSink::DataAvailable(BYTE*, ULONG) {
    return S_OK;
}

HRESULT InputEventsSink::EndOfInput(const Bstr& inputId) {
    return manager_ ? manager_->OnEndOfInput(inputId) : E_FAIL;
}

}  // namespace vora::input
