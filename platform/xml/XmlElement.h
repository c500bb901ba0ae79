/*
 * Wraps a libxml2 element node as a DOM element: DomNode supplies the shared node interface,
 * NodeHandle the document and node pointers, and the attribute methods are implemented in
 * XmlElement.cpp.
 */
#pragma once
// The object of an element.
#include "platform/xml/DomNode.h"
#include "platform/xml/NodeHandle.h"

namespace vora::xml {

class XmlElement final : public DomNode<XmlElement, IXMLDOMElement>, public NodeHandle {
  public:
    XmlElement(XmlDocument& doc, xmlNodePtr node) : NodeHandle(doc, node) {}
    using NodeHandle::Doc;
    using NodeHandle::Node;

    // The tag name is whatever get_nodeName gives for this node.
    HRESULT get_tagName(Bstr* name) override { return get_nodeName(name); }
    HRESULT getAttribute(const Bstr& name, Variant* value) override;
    HRESULT setAttribute(const Bstr& name, const Variant& value) override;
    HRESULT getAttributeText(const Bstr& name, Bstr* value) override;
    HRESULT setAttributeText(const Bstr& name, const Bstr& value) override;
    HRESULT removeAttribute(const Bstr& name) override;

  private:
    // The attribute of that qualified name, or null.
    xmlAttrPtr FindAttribute(std::string_view name) const;
};

}  // namespace vora::xml
