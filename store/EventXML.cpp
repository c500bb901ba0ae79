/*
 * Answers an XML event's time, variant data and node from its element; an event made by class id
 * has no element, and every getter then returns E_POINTER.
 */
#include "store/EventXML.h"

#include "platform/com/Variant.h"
#include "store/XmlEventTime.h"

namespace vora::store {

HRESULT EventXML::get_Time(LONG* pVal) {
    if (!pVal || !element_)
        return E_POINTER;
    return ReadEventTime(element_.Get(), pVal);
}

HRESULT EventXML::get_VarData(Variant* pVal) {
    if (!pVal)
        return E_POINTER;
    // Cleared first, so the caller's variant is empty after every later failure.
    pVal->Clear();
    if (!element_)
        return E_POINTER;
    ComPtr<IDispatch> dispatch;
    HRESULT hr = element_->QueryInterface(&dispatch);
    if (FAILED(hr))
        return hr;
    *pVal = Variant(dispatch.Get());
    return S_OK;
}

HRESULT EventXML::get_Data(IUnknown** pVal) {
    if (!pVal)
        return E_POINTER;
    *pVal = nullptr;
    if (!element_)
        return E_POINTER;
    return element_->QueryInterface(IXMLDOMNode::iid, reinterpret_cast<void**>(pVal));
}

}  // namespace vora::store
