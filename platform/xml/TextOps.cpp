// Names, text and markup of the node objects.
#include <memory>

#include <string>
#include "platform/xml/XmlChanges.h"

#include "platform/xml/NodeOps.h"
#include "platform/xml/TreeEdit.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlSerializer.h"
#include "platform/xml/XmlText.h"

namespace vora::xml::ops {
namespace {

const char* Chars(const xmlChar* s) {
    return reinterpret_cast<const char*>(s);
}
const xmlChar* XChars(const std::string& s) {
    return reinterpret_cast<const xmlChar*>(s.c_str());
}

// The prefix comes from the node's namespace, not from its name: name b with a namespace prefixed
// x gives "x:b"; with no namespace or no prefix only the name is given.
std::string QualifiedName(const xmlChar* name, xmlNsPtr ns) {
    std::string q;
    if (ns && ns->prefix) {
        q = Chars(ns->prefix);
        q += ':';
    }
    if (name)
        q += Chars(name);
    return q;
}

// Markup that the node's kind cannot hold in its text (it would end the node early).
bool BreaksNode(xmlElementType type, const std::string& text) {
    switch (type) {
        case XML_COMMENT_NODE:
            // Besides "--" anywhere, a trailing '-' is refused, because the written comment would
            // then end in "--->".
            return text.find("--") != std::string::npos || (!text.empty() && text.back() == '-');
        case XML_CDATA_SECTION_NODE:
            return text.find("]]>") != std::string::npos;
        case XML_PI_NODE:
            return text.find("?>") != std::string::npos;
        default:
            return false;
    }
}

}  // namespace

// Elements and attributes give their qualified names and the fixed kinds give "#..." names; any
// other kind, such as a processing instruction, gives its libxml2 name or "" when it has none.
HRESULT NodeName(xmlNodePtr node, Bstr* name) {
    if (!name)
        return E_POINTER;
    switch (node->type) {
        case XML_ELEMENT_NODE:
            *name = Bstr(QualifiedName(node->name, node->ns));
            break;
        case XML_ATTRIBUTE_NODE:
            *name = Bstr(QualifiedName(node->name, reinterpret_cast<xmlAttrPtr>(node)->ns));
            break;
        case XML_TEXT_NODE:
            *name = Bstr("#text");
            break;
        case XML_CDATA_SECTION_NODE:
            *name = Bstr("#cdata-section");
            break;
        case XML_COMMENT_NODE:
            *name = Bstr("#comment");
            break;
        case XML_DOCUMENT_NODE:
        case XML_HTML_DOCUMENT_NODE:
            *name = Bstr("#document");
            break;
        case XML_DOCUMENT_FRAG_NODE:
            *name = Bstr("#document-fragment");
            break;
        default:
            *name = Bstr(node->name ? Chars(node->name) : "");
            break;
    }
    return S_OK;
}

HRESULT NodeType(xmlNodePtr node, DOMNodeType* type) {
    if (!type)
        return E_POINTER;
    // Both libxml2 document kinds map to NODE_DOCUMENT; a kind without a match gives NODE_INVALID,
    // still with S_OK.
    switch (node->type) {
        case XML_ELEMENT_NODE:
            *type = NODE_ELEMENT;
            break;
        case XML_ATTRIBUTE_NODE:
            *type = NODE_ATTRIBUTE;
            break;
        case XML_TEXT_NODE:
            *type = NODE_TEXT;
            break;
        case XML_CDATA_SECTION_NODE:
            *type = NODE_CDATA_SECTION;
            break;
        case XML_ENTITY_REF_NODE:
            *type = NODE_ENTITY_REFERENCE;
            break;
        case XML_ENTITY_NODE:
            *type = NODE_ENTITY;
            break;
        case XML_PI_NODE:
            *type = NODE_PROCESSING_INSTRUCTION;
            break;
        case XML_COMMENT_NODE:
            *type = NODE_COMMENT;
            break;
        case XML_DOCUMENT_NODE:
        case XML_HTML_DOCUMENT_NODE:
            *type = NODE_DOCUMENT;
            break;
        case XML_DOCUMENT_TYPE_NODE:
        case XML_DTD_NODE:
            *type = NODE_DOCUMENT_TYPE;
            break;
        case XML_DOCUMENT_FRAG_NODE:
            *type = NODE_DOCUMENT_FRAGMENT;
            break;
        case XML_NOTATION_NODE:
            *type = NODE_NOTATION;
            break;
        default:
            *type = NODE_INVALID;
            break;
    }
    return S_OK;
}

HRESULT GetText(xmlNodePtr node, Bstr* text) {
    if (!text)
        return E_POINTER;
    // xmlNodeGetContent allocates the string, which the unique_ptr frees with xmlFree; for an
    // element it is the text of all descendants, and a null result gives empty text.
    std::unique_ptr<xmlChar, decltype(xmlFree)> content(xmlNodeGetContent(node), xmlFree);
    *text = Bstr(content ? Chars(content.get()) : "");
    return S_OK;
}

HRESULT PutText(XmlDocument& doc, xmlNodePtr node, const Bstr& text) {
    NoteXmlChange();
    std::string value = SanitizeXmlText(text.View());
    switch (node->type) {
        case XML_ELEMENT_NODE: {
            // Old children go through DetachChildren, so nodes that still have objects survive
            // detached; empty text leaves the element with no children rather than an empty text
            // node.
            DetachChildren(doc.Nodes(), node);
            if (value.empty())
                return S_OK;
            xmlNodePtr t = xmlNewDocText(node->doc, XChars(value));
            if (!t)
                return E_OUTOFMEMORY;
            LinkChild(doc.Nodes(), node, t, nullptr);
            return S_OK;
        }
        case XML_ATTRIBUTE_NODE: {
            // Built by hand: libxml2's own content setter would parse entity references.
            xmlNodePtr t = xmlNewDocText(node->doc, XChars(value));
            if (!t)
                return E_OUTOFMEMORY;
            // The attribute's previous value nodes are replaced by the single new text node.
            xmlFreeNodeList(node->children);
            t->parent = node;
            node->children = node->last = t;
            return S_OK;
        }
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
        case XML_COMMENT_NODE:
        case XML_PI_NODE:
            // Text-like nodes store the value as it is, but a comment, CDATA section or processing
            // instruction refuses text that would close it early: "a]]>b" in a CDATA section gives
            // E_INVALIDARG and leaves the content unchanged.
            if (BreaksNode(node->type, value))
                return E_INVALIDARG;
            xmlNodeSetContent(node, XChars(value));
            return S_OK;
        // Documents, fragments, entity references and the other kinds refuse with E_FAIL.
        default:
            return E_FAIL;
    }
}

HRESULT GetXml(xmlNodePtr node, Bstr* xml) {
    if (!xml)
        return E_POINTER;
    // A missing result from SerializeNode is reported as E_OUTOFMEMORY.
    std::optional<std::string> text = SerializeNode(node);
    if (!text)
        return E_OUTOFMEMORY;
    *xml = Bstr(std::move(*text));
    return S_OK;
}

}  // namespace vora::xml::ops
