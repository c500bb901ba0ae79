/*
 * Gives each node object class the whole IXMLDOMNode method set by forwarding every call to a free
 * function in ops. Each call passes the libxml2 node and, where the operation may create objects
 * or change the tree, the owning XmlDocument as well. The template is a CRTP base: Derived
 * supplies Node() and Doc(), and the two private helpers cast this to reach them. It also
 * implements IXmlNodeAccess, which is how the ops functions recognise an interface pointer as one
 * of this library's nodes and recover its xmlNodePtr.
 */
#pragma once
// The IXMLDOMNode part of every node object, over the shared node operations.
// Derived provides xmlNodePtr Node() and XmlDocument& Doc().
#include "platform/com/ComObject.h"
#include "platform/xml/NodeAccess.h"
#include "platform/xml/NodeOps.h"

namespace vora::xml {

// IXmlNodeAccess is appended after the caller's interfaces, so every node object answers
// QueryInterface for it without listing it.
template <class Derived, class... Interfaces>
class DomNode : public ComObject<Derived, Interfaces..., IXmlNodeAccess> {
  public:
    HRESULT get_nodeName(Bstr* name) override { return ops::NodeName(N(), name); }
    HRESULT get_nodeType(DOMNodeType* type) override { return ops::NodeType(N(), type); }

    HRESULT get_parentNode(IXMLDOMNode** out) override { return ops::Parent(D(), N(), out); }
    HRESULT get_firstChild(IXMLDOMNode** out) override { return ops::FirstChild(D(), N(), out); }
    HRESULT get_lastChild(IXMLDOMNode** out) override { return ops::LastChild(D(), N(), out); }
    HRESULT get_previousSibling(IXMLDOMNode** out) override {
        return ops::PreviousSibling(D(), N(), out);
    }
    HRESULT get_nextSibling(IXMLDOMNode** out) override { return ops::NextSibling(D(), N(), out); }
    HRESULT get_childNodes(IXMLDOMNodeList** out) override {
        return ops::ChildNodes(D(), N(), out);
    }
    HRESULT get_ownerDocument(IXMLDOMDocument** out) override {
        return ops::OwnerDocument(D(), N(), out);
    }

    HRESULT insertBefore(IXMLDOMNode* newChild, IXMLDOMNode* refChild, IXMLDOMNode** out) override {
        return ops::InsertBefore(D(), N(), newChild, refChild, out);
    }
    HRESULT appendChild(IXMLDOMNode* newChild, IXMLDOMNode** out) override {
        // appendChild is insertBefore with no reference node, which LinkChild treats as linking
        // after the parent's last child.
        return ops::InsertBefore(D(), N(), newChild, nullptr, out);
    }
    HRESULT removeChild(IXMLDOMNode* child, IXMLDOMNode** out) override {
        return ops::RemoveChild(D(), N(), child, out);
    }

    HRESULT get_text(Bstr* text) override { return ops::GetText(N(), text); }
    HRESULT put_text(const Bstr& text) override { return ops::PutText(D(), N(), text); }
    HRESULT get_xml(Bstr* xml) override { return ops::GetXml(N(), xml); }

    HRESULT selectNodes(const Bstr& xpath, IXMLDOMNodeList** out) override {
        return ops::SelectNodes(D(), N(), xpath, out);
    }
    HRESULT selectSingleNode(const Bstr& xpath, IXMLDOMNode** out) override {
        return ops::SelectSingleNode(D(), N(), xpath, out);
    }

    HRESULT get_dataType(Variant* type) override { return ops::GetDataType(N(), type); }
    HRESULT put_dataType(const Bstr& type) override { return ops::PutDataType(N(), type); }
    HRESULT get_nodeTypedValue(Variant* value) override { return ops::GetTypedValue(N(), value); }
    HRESULT put_nodeTypedValue(const Variant& value) override {
        return ops::PutTypedValue(D(), N(), value);
    }

    // Read by NodeOf in the tree operations through QueryInterface; a pointer from outside this
    // library yields no node, and insertBefore or removeChild then refuses it.
    xmlNodePtr NodePtr() override { return N(); }
    XmlDocument* OwnerDocument() override { return &D(); }

  private:
    // The cast is valid only because Derived inherits from this class; Node() and Doc() are asked
    // again on each call rather than stored here.
    xmlNodePtr N() { return static_cast<Derived*>(this)->Node(); }
    XmlDocument& D() { return static_cast<Derived*>(this)->Doc(); }
};

}  // namespace vora::xml
