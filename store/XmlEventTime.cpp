#include "store/XmlEventTime.h"

namespace vora::store {

HRESULT ReadAttribute(IXMLDOMElement* element, const char* name, VARTYPE vt, Variant* out) {
    Variant value;
    HRESULT hr = element->getAttribute(Bstr(name), &value);
    if (FAILED(hr))
        return hr;
    if (value.vt() == vt) {
        *out = std::move(value);
        return S_OK;
    }
    return Variant::ChangeType(out, value, 0, vt);
}

HRESULT ReadEventTime(IXMLDOMNode* node, LONG* t) {
    if (!node || !t)
        return E_POINTER;
    ComPtr<IXMLDOMElement> element;
    if (FAILED(node->QueryInterface(&element)) || !element)
        return E_POINTER;
    Variant v;
    HRESULT hr = ReadAttribute(element.Get(), "t", VT_I4, &v);
    if (FAILED(hr))
        return hr;
    *t = v.lVal();
    return S_OK;
}

}  // namespace vora::store
