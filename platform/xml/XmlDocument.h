#pragma once
// The document object: owns the libxml2 document and the lifetime of every node in it.
#include <libxml/tree.h>

#include "platform/xml/DomNode.h"
#include "platform/xml/NodeLifetime.h"
#include "platform/xml/XmlDocumentAccess.h"

namespace vora::xml {

class XmlDocument final : public DomNode<XmlDocument, IXMLDOMDocument, IXmlDocumentAccess> {
  public:
    explicit XmlDocument(xmlDocPtr doc) : nodes_(doc) {}

    xmlNodePtr Node() { return reinterpret_cast<xmlNodePtr>(nodes_.Doc()); }
    XmlDocument& Doc() { return *this; }
    NodeLifetime& Nodes() { return nodes_; }

    // The one object of a node (made on first use). Null for null, for namespace nodes
    // and for the document node of a replaced content.
    ComPtr<IXMLDOMNode> Wrap(xmlNodePtr node);

    // IXMLDOMDocument
    HRESULT get_documentElement(IXMLDOMElement** root) override;
    HRESULT createElement(const Bstr& name, IXMLDOMElement** element) override;
    HRESULT createTextNode(const Bstr& text, IXMLDOMNode** node) override;
    HRESULT loadXML(const Bstr& xml, VARIANT_BOOL* ok) override;
    HRESULT load(const Bstr& path, VARIANT_BOOL* ok) override;
    HRESULT save(const Bstr& path) override;
    HRESULT setProperty(const Bstr& name, const Bstr& value) override;

    // IXmlDocumentAccess
    xmlDocPtr XmlDoc() override { return nodes_.Doc(); }
    HRESULT AdoptXmlDoc(xmlDocPtr doc) override;

    // A node just made for this document (parentless, not yet known): gives it its object
    // and registers it as detached. Frees it and returns null when that fails.
    ComPtr<IXMLDOMNode> AdoptNewNode(xmlNodePtr node);

  private:
    HRESULT FinishLoad(xmlDocPtr parsed, VARIANT_BOOL* ok);

    NodeLifetime nodes_;
};

}  // namespace vora::xml
