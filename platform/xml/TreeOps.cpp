// Navigation and tree changes of the node objects.
#include "platform/xml/NodeOps.h"
#include "platform/xml/TreeEdit.h"
#include "platform/xml/XmlChildList.h"
#include "platform/xml/XmlDocument.h"

namespace vora::xml::ops {
namespace {

// Hands the reference over to the caller; a null node gives a null *out and S_FALSE, which is how
// these getters say there is no such node.
HRESULT Return(ComPtr<IXMLDOMNode> node, IXMLDOMNode** out) {
    *out = node.Detach();
    return *out ? S_OK : S_FALSE;
}

// The node behind an object of this library, or null for anything else.
xmlNodePtr NodeOf(IXMLDOMNode* obj) {
    ComPtr<IXmlNodeAccess> access;
    // Querying the private interface tells this library's objects apart from any other
    // IXMLDOMNode; the returned raw node stays reachable because the caller still holds obj.
    if (!obj || FAILED(obj->QueryInterface(IXmlNodeAccess::iid, access.AsVoidOut()))) {
        return nullptr;
    }
    return access->NodePtr();
}

// Elements, comments and processing instructions fit under any parent that has model children;
// text, CDATA and entity references fit only under an element; attributes, documents and every
// other kind are refused.
bool CanBeChild(xmlNodePtr parent, xmlNodePtr node) {
    switch (node->type) {
        case XML_ELEMENT_NODE:
        case XML_COMMENT_NODE:
        case XML_PI_NODE:
            return true;
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
        case XML_ENTITY_REF_NODE:
            return parent->type == XML_ELEMENT_NODE;
        default:
            return false;
    }
}

// True when node is of itself or one of its ancestors, so that linking node under of would make a
// cycle.
bool IsSelfOrAncestor(xmlNodePtr node, xmlNodePtr of) {
    for (xmlNodePtr p = of; p; p = p->parent) {
        if (p == node)
            return true;
    }
    return false;
}

}  // namespace

HRESULT Parent(XmlDocument& doc, xmlNodePtr node, IXMLDOMNode** out) {
    if (!out)
        return E_POINTER;
    // Attributes report no parent and no siblings here, even though libxml2 links them to their
    // element.
    if (node->type == XML_ATTRIBUTE_NODE)
        return Return(nullptr, out);
    return Return(doc.Wrap(node->parent), out);
}

HRESULT FirstChild(XmlDocument& doc, xmlNodePtr node, IXMLDOMNode** out) {
    if (!out)
        return E_POINTER;
    return Return(doc.Wrap(ModelChildren(node)), out);
}

HRESULT LastChild(XmlDocument& doc, xmlNodePtr node, IXMLDOMNode** out) {
    if (!out)
        return E_POINTER;
    // last is read only where ModelChildren would show children, so an attribute's value text
    // stays hidden.
    return Return(doc.Wrap(HasModelChildren(node) ? node->last : nullptr), out);
}

HRESULT PreviousSibling(XmlDocument& doc, xmlNodePtr node, IXMLDOMNode** out) {
    if (!out)
        return E_POINTER;
    if (node->type == XML_ATTRIBUTE_NODE)
        return Return(nullptr, out);
    return Return(doc.Wrap(node->prev), out);
}

HRESULT NextSibling(XmlDocument& doc, xmlNodePtr node, IXMLDOMNode** out) {
    if (!out)
        return E_POINTER;
    if (node->type == XML_ATTRIBUTE_NODE)
        return Return(nullptr, out);
    return Return(doc.Wrap(node->next), out);
}

HRESULT ChildNodes(XmlDocument& doc, xmlNodePtr node, IXMLDOMNodeList** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    // The node's own object is passed to the list; a node that cannot be wrapped gives
    // E_UNEXPECTED.
    ComPtr<IXMLDOMNode> self = doc.Wrap(node);
    if (!self)
        return E_UNEXPECTED;
    auto list = XmlChildList::CreateObject(self, doc, node);
    return ReturnInterface(list, IXMLDOMNodeList::iid, reinterpret_cast<void**>(out));
}

HRESULT OwnerDocument(XmlDocument& doc, xmlNodePtr node, IXMLDOMDocument** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    // Only XML_DOCUMENT_NODE has no owner document; every other node returns the document object
    // with a new reference.
    if (node->type == XML_DOCUMENT_NODE)
        return S_FALSE;
    *out = &doc;
    doc.AddRef();
    return S_OK;
}

HRESULT InsertBefore(XmlDocument& doc, xmlNodePtr parent, IXMLDOMNode* newChild,
                     IXMLDOMNode* refChild, IXMLDOMNode** out) {
    if (out)
        *out = nullptr;
    if (!newChild)
        return E_POINTER;
    xmlNodePtr node = NodeOf(newChild);
    // Refused when newChild is not one of this library's nodes, when the parent cannot hold
    // children, or when the kind does not fit under that parent.
    if (!node || !HasModelChildren(parent) || !CanBeChild(parent, node))
        return E_INVALIDARG;
    xmlNodePtr ref = nullptr;
    if (refChild) {
        ref = NodeOf(refChild);
        if (!ref || ref->parent != parent || ref->type == XML_ATTRIBUTE_NODE) {
            return E_INVALIDARG;
        }
    }
    // A document holds at most one root element: a second one is refused, while inserting the
    // current root again is allowed as a move.
    if (parent->type == XML_DOCUMENT_NODE && node->type == XML_ELEMENT_NODE) {
        xmlNodePtr root = xmlDocGetRootElement(reinterpret_cast<xmlDocPtr>(parent));
        if (root && root != node)
            return E_INVALIDARG;
    }

    ComPtr<IXMLDOMNode> inserted;
    // From another document, the copy gets its own object and is what the caller receives, and
    // newChild stays where it was. Within the same document, the ancestor check stops a node from
    // going under itself or its descendants.
    if (node->doc != parent->doc) {
        // Nodes never change their libxml2 document: insert a copy.
        xmlNodePtr copy = xmlDocCopyNode(node, parent->doc, 1);
        if (!copy)
            return E_OUTOFMEMORY;
        inserted = doc.AdoptNewNode(copy);
        if (!inserted)
            return E_OUTOFMEMORY;
        node = copy;
    } else {
        if (IsSelfOrAncestor(node, parent))
            return E_INVALIDARG;
        inserted = newChild;
    }
    // Inserting a node before itself leaves it in place; otherwise LinkChild first unlinks a node
    // that has a parent, so inserting an existing child moves it.
    if (node != ref)
        LinkChild(doc.Nodes(), parent, node, ref);
    if (out)
        *out = inserted.Detach();
    return S_OK;
}

HRESULT RemoveChild(XmlDocument& doc, xmlNodePtr parent, IXMLDOMNode* child, IXMLDOMNode** out) {
    if (out)
        *out = nullptr;
    if (!child)
        return E_POINTER;
    xmlNodePtr node = NodeOf(child);
    // Only a direct child of parent can be removed; attributes and DTD nodes are refused.
    if (!node || node->parent != parent || node->type == XML_ATTRIBUTE_NODE ||
        node->type == XML_DTD_NODE) {
        return E_INVALIDARG;
    }
    // The caller's reference keeps the node from being freed here.
    ComPtr<IXMLDOMNode> keep(child);
    // The node ends as a parentless root under the lifetime rules and is returned to the caller,
    // who may insert it again.
    DetachNode(doc.Nodes(), node);
    if (out)
        *out = keep.Detach();
    return S_OK;
}

}  // namespace vora::xml::ops
