/*
 * Reads and writes attributes of the XML track's elements as typed values by converting through
 * their text. ReadEventTime builds on ReadAttribute to get an element's `t` as a 32-bit integer.
 */
#include "store/XmlEventTime.h"

#include "interfaces/RecordingContract.h"

namespace vora::store {

HRESULT ReadAttribute(IXMLDOMElement* element, const char* name, VARTYPE vt, Variant* out) {
    Bstr text;
    HRESULT hr = element->getAttributeText(Bstr(name), &text);
    if (FAILED(hr))
        return hr;
    // An absent attribute is reported with the same code that unconvertible text gives, so callers
    // need not tell the two cases apart.
    if (hr == S_FALSE || text.IsNull())
        return DISP_E_TYPEMISMATCH;  // missing: a null value
    return Variant::ChangeType(out, Variant(std::move(text)), 0, vt);
}

HRESULT WriteAttribute(IXMLDOMElement* element, const char* name, const Variant& value) {
    Variant text;
    HRESULT hr = Variant::ChangeType(&text, value, 0, VT_BSTR);
    if (FAILED(hr))
        return hr;
    return element->setAttributeText(Bstr(name), text.bstrVal());
}

HRESULT ReadEventTime(IXMLDOMNode* node, LONG* t) {
    if (!node || !t)
        return E_POINTER;
    ComPtr<IXMLDOMElement> element;
    if (FAILED(node->QueryInterface(&element)) || !element)
        return E_POINTER;
    Variant v;
    HRESULT hr = ReadAttribute(element.Get(), recording::xml::kTime, VT_I4, &v);
    if (FAILED(hr))
        return hr;
    *t = v.lVal();
    return S_OK;
}

}  // namespace vora::store
