#include "visual/print/EventLogRows.h"

namespace vora::visual {

namespace {

bool IsElement(IXMLDOMNode* node) {
    DOMNodeType type = NODE_INVALID;
    return node && SUCCEEDED(node->get_nodeType(&type)) && type == NODE_ELEMENT;
}

std::string TextOf(IXMLDOMNode* node) {
    Bstr text;
    node->get_text(&text);
    return text.Str();
}

// Null for an attribute that is not there.
Bstr AttributeOf(IXMLDOMNode* row, const char* name) {
    Bstr value;
    if (auto element = ComPtr<IXMLDOMNode>(row).As<IXMLDOMElement>())
        element->getAttributeText(Bstr(name), &value);
    return value;
}

}  // namespace

std::vector<PrintRow> PrintRowsOf(IXMLDOMDocument* list) {
    std::vector<PrintRow> rows;
    ComPtr<IXMLDOMElement> root;
    if (!list || list->get_documentElement(&root) != S_OK || !root)
        return rows;
    ComPtr<IXMLDOMNode> row;
    root->get_firstChild(&row);
    while (row) {
        ComPtr<IXMLDOMNode> first, last;
        row->get_firstChild(&first);
        row->get_lastChild(&last);
        if (IsElement(first.Get())) {
            PrintRow r;
            r.timeText = TextOf(first.Get());
            if (IsElement(last.Get()))
                r.eventText = TextOf(last.Get());
            r.infoText = AttributeOf(row.Get(), "info").Str();
            r.bold = !AttributeOf(row.Get(), "bold").IsNull();
            rows.push_back(std::move(r));
        }
        ComPtr<IXMLDOMNode> next;
        row->get_nextSibling(&next);
        row = std::move(next);
    }
    return rows;
}

}  // namespace vora::visual
