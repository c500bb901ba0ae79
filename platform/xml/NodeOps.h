/*
 * Declares the node operations that DomNode forwards to. Each takes the raw libxml2 node. The ones
 * that return node objects or change the tree also take the XmlDocument, which wraps nodes in
 * objects and tracks their lifetime. Results are HRESULTs with out parameters.
 */
#pragma once
// The node operations shared by the document, element and other node objects.
#include <libxml/tree.h>

#include "platform/xml/XmlDom.h"

namespace vora::xml {

class XmlDocument;

namespace ops {

HRESULT NodeName(xmlNodePtr node, Bstr* name);
HRESULT NodeType(xmlNodePtr node, DOMNodeType* type);

// Navigation results are node objects wrapped by the document; where there is no such node the out
// pointer is null and the result is S_FALSE.
HRESULT Parent(XmlDocument& doc, xmlNodePtr node, IXMLDOMNode** out);
HRESULT FirstChild(XmlDocument& doc, xmlNodePtr node, IXMLDOMNode** out);
HRESULT LastChild(XmlDocument& doc, xmlNodePtr node, IXMLDOMNode** out);
HRESULT PreviousSibling(XmlDocument& doc, xmlNodePtr node, IXMLDOMNode** out);
HRESULT NextSibling(XmlDocument& doc, xmlNodePtr node, IXMLDOMNode** out);
HRESULT ChildNodes(XmlDocument& doc, xmlNodePtr node, IXMLDOMNodeList** out);
HRESULT OwnerDocument(XmlDocument& doc, xmlNodePtr node, IXMLDOMDocument** out);

// A null refChild appends. newChild must be an object of this library; a node of another libxml2
// document is inserted as a copy.
HRESULT InsertBefore(XmlDocument& doc, xmlNodePtr parent, IXMLDOMNode* newChild,
                     IXMLDOMNode* refChild, IXMLDOMNode** out);
HRESULT RemoveChild(XmlDocument& doc, xmlNodePtr parent, IXMLDOMNode* child, IXMLDOMNode** out);

HRESULT GetText(xmlNodePtr node, Bstr* text);
HRESULT PutText(XmlDocument& doc, xmlNodePtr node, const Bstr& text);
HRESULT GetXml(xmlNodePtr node, Bstr* xml);

HRESULT SelectNodes(XmlDocument& doc, xmlNodePtr node, const Bstr& xpath, IXMLDOMNodeList** out);
HRESULT SelectSingleNode(XmlDocument& doc, xmlNodePtr node, const Bstr& xpath, IXMLDOMNode** out);

// A value as attribute or element text (VT_EMPTY and VT_NULL as the empty text).
HRESULT TextOfVariant(const Variant& value, Bstr* text);
HRESULT GetDataType(xmlNodePtr node, Variant* type);
HRESULT PutDataType(xmlNodePtr node, const Bstr& type);
HRESULT GetTypedValue(xmlNodePtr node, Variant* value);
HRESULT PutTypedValue(XmlDocument& doc, xmlNodePtr node, const Variant& value);

}  // namespace ops
}  // namespace vora::xml
