#include "visual/chart/EventRows.h"

#include "platform/com/Variant.h"
#include "platform/xml/XmlDom.h"

namespace vora::visual {

namespace {

HRESULT NumberAttribute(IXMLDOMElement* row, const char* name, LONG* value) {
    Bstr text;
    if (HRESULT hr = row->getAttributeText(Bstr(name), &text); FAILED(hr))
        return hr;
    Variant number;
    if (HRESULT hr = Variant::ChangeType(&number, Variant(text), 0, VT_I4); FAILED(hr))
        return hr;
    *value = number.lVal();
    return S_OK;
}

std::string TextOf(IXMLDOMNode* node) {
    Bstr text;
    if (node)
        node->get_text(&text);
    return text.Str();
}

}  // namespace

HRESULT ForEachEventRow(XSLRender& render, ITrackXML* track, const char* mode,
                        const std::function<void(const EventRow&)>& take) {
    ComPtr<IUnknown> xml;
    if (HRESULT hr = track->get_Xml(&xml); FAILED(hr))
        return hr;
    const ComPtr<IXMLDOMDocument> input = xml.As<IXMLDOMDocument>();
    if (!input)
        return E_FAIL;
    render.SetStartMode(mode);
    ComPtr<IXMLDOMDocument> output;
    if (FAILED(render.TransformToDocument(input.Get(), &output)) || !output)
        return E_FAIL;
    ComPtr<IXMLDOMElement> list;
    if (HRESULT hr = output->get_documentElement(&list); FAILED(hr) || !list)
        return FAILED(hr) ? hr : S_OK;
    ComPtr<IXMLDOMNode> node;
    list->get_firstChild(&node);
    while (node) {
        if (const ComPtr<IXMLDOMElement> row = node.As<IXMLDOMElement>()) {
            EventRow r;
            if (HRESULT hr = NumberAttribute(row.Get(), "t", &r.t); FAILED(hr))
                return hr;
            // The stylesheet always writes a type; a row without one is shown without icon.
            if (FAILED(NumberAttribute(row.Get(), "type", &r.type)))
                r.type = -1;
            ComPtr<IXMLDOMNode> first, last;
            row->get_firstChild(&first);
            row->get_lastChild(&last);
            r.timeText = TextOf(first.Get());
            r.eventText = TextOf(last.Get());
            take(r);
        }
        ComPtr<IXMLDOMNode> next;
        node->get_nextSibling(&next);
        node = next;
    }
    return S_OK;
}

}  // namespace vora::visual
