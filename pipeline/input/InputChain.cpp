/*
 * Holds the three parts of one input chain. Each part attaches once through AttachOnce and is
 * handed out as IDispatch through DispatchOf, and the Id is copied from the input when the input
 * attaches.
 */
#include "pipeline/input/InputChain.h"

namespace vora::input {

namespace {

// A member as IDispatch; no member is no failure.
HRESULT DispatchOf(IUnknown* member, IDispatch** pVal) {
    if (!pVal)
        return E_POINTER;
    *pVal = nullptr;
    // A missing member gives S_OK with a null result, so callers must test the pointer as well as
    // the HRESULT.
    if (!member)
        return S_OK;
    return member->QueryInterface(pVal);
}

template <class I>
HRESULT AttachOnce(ComPtr<I>& slot, I* value) {
    // Null is checked before the slot, so a null value for a slot that is already filled gets
    // E_POINTER, not E_FAIL.
    if (!value)
        return E_POINTER;
    if (slot)
        return E_FAIL;
    slot = value;
    return S_OK;
}

}  // namespace

HRESULT InputChain::get_Input(IDispatch** pVal) {
    return DispatchOf(input_.Get(), pVal);
}

HRESULT InputChain::get_parser(IDispatch** pVal) {
    return DispatchOf(parser_.Get(), pVal);
}

HRESULT InputChain::get_Adapter(IDispatch** pVal) {
    return DispatchOf(adapter_.Get(), pVal);
}

HRESULT InputChain::get_State(EInputChainState* pVal) {
    if (!pVal)
        return E_POINTER;
    *pVal = state_;
    return S_OK;
}

HRESULT InputChain::get_LastError(LONG* pVal) {
    if (!pVal)
        return E_POINTER;
    *pVal = lastError_;
    return S_OK;
}

HRESULT InputChain::get_Id(Bstr* pVal) {
    if (!pVal)
        return E_POINTER;
    *pVal = Bstr(id_);
    return S_OK;
}

HRESULT InputChain::SetInput(IInput* input) {
    HRESULT hr = AttachOnce(input_, input);
    if (FAILED(hr))
        return hr;
    Bstr id;
    // If get_Id fails, the input stays attached and the Id stays empty.
    if (SUCCEEDED(input->get_Id(&id)))
        id_ = id.Str();
    return S_OK;
}

HRESULT InputChain::SetParser(IParser* parser) {
    return AttachOnce(parser_, parser);
}

HRESULT InputChain::SetAdapter(IAdapter* adapter) {
    return AttachOnce(adapter_, adapter);
}

}  // namespace vora::input
