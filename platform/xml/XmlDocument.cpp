/*
 * Implements the document object on top of a NodeLifetime, which holds the libxml2 document and
 * maps each node to its one wrapper object. Wrap is the single way a node gets its object, and it
 * reuses any object already registered. Loading parses into a fresh libxml2 document and swaps it
 * in through ReplaceDoc only when the parse succeeds. Saving serializes the document node and
 * writes the text atomically. CreateXmlDocument and CreateXmlDocumentFrom are the exported
 * constructors.
 */
#include "platform/xml/XmlDocument.h"

#include <libxml/parser.h>

#include <cstdint>
#include <string>

#include "platform/posix/OutsideFile.h"
#include "platform/xml/AtomicFile.h"
#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlNode.h"
#include "platform/xml/XmlSerializer.h"
#include "platform/xml/XmlText.h"

namespace vora::xml {
namespace {

// No network, no external DTD or entity, nothing printed; entity references stay
// references (never substituted from outside files).
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

const xmlChar* XChars(const Bstr& s) {
    return reinterpret_cast<const xmlChar*>(s.CStr());
}

// A path that names the same file to us and to the system (no embedded NUL).
bool IsUsablePath(const Bstr& path) {
    return !path.IsEmpty() && path.View().find('\0') == std::string_view::npos;
}

// Takes ownership of doc and frees it when the object cannot be made.
HRESULT MakeDocument(xmlDocPtr doc, IXMLDOMDocument** out) {
    *out = nullptr;
    auto obj = XmlDocument::CreateObject(doc);
    if (!obj) {
        xmlFreeDoc(doc);
        return E_OUTOFMEMORY;
    }
    *out = obj.Detach();
    return S_OK;
}

}  // namespace

ComPtr<IXMLDOMNode> XmlDocument::Wrap(xmlNodePtr node) {
    if (!node)
        return nullptr;
    switch (node->type) {
        case XML_DOCUMENT_NODE:
        case XML_HTML_DOCUMENT_NODE:
            // A document node other than the current one, left over from replaced content, has no
            // object.
            if (node != Node())
                return nullptr;
            return ComPtr<IXMLDOMNode>(static_cast<IXMLDOMDocument*>(this));
        case XML_NAMESPACE_DECL:
            return nullptr;
        default:
            break;
    }
    // A node that is already registered gets its existing object back, so every node has exactly
    // one object and pointer comparisons between node objects hold.
    if (void* handle = nodes_.HandleOf(node)) {
        return ComPtr<IXMLDOMNode>(static_cast<IXMLDOMNode*>(handle));
    }
    ComPtr<IXMLDOMNode> obj;
    if (node->type == XML_ELEMENT_NODE) {
        // Elements get an XmlElement so that IXMLDOMElement is available; every other node type
        // gets an XmlNode.
        obj = XmlElement::CreateObject(*this, node).Get();
    } else {
        obj = XmlNode::CreateObject(*this, node).Get();
    }
    // Only a successfully made object is registered.
    if (obj)
        nodes_.AddHandle(node, obj.Get());
    return obj;
}

ComPtr<IXMLDOMNode> XmlDocument::AdoptNewNode(xmlNodePtr node) {
    ComPtr<IXMLDOMNode> obj = Wrap(node);
    // With its object alive the node is kept; without one it is freed here.
    nodes_.Detached(node);
    return obj;
}

HRESULT XmlDocument::get_documentElement(IXMLDOMElement** root) {
    if (!root)
        return E_POINTER;
    *root = nullptr;
    ComPtr<IXMLDOMNode> node = Wrap(xmlDocGetRootElement(nodes_.Doc()));
    if (!node)
        return S_FALSE;
    return node->QueryInterface(IXMLDOMElement::iid, reinterpret_cast<void**>(root));
}

HRESULT XmlDocument::createElement(const Bstr& name, IXMLDOMElement** element) {
    if (!element)
        return E_POINTER;
    *element = nullptr;
    // This rejects any name that is not an XML name, and also names with a prefix, since a colon
    // is not allowed here.
    if (!IsXmlNcName(name.View()))
        return E_INVALIDARG;
    xmlNodePtr node = xmlNewDocNode(nodes_.Doc(), nullptr, XChars(name), nullptr);
    if (!node)
        return E_OUTOFMEMORY;
    ComPtr<IXMLDOMNode> obj = AdoptNewNode(node);
    if (!obj)
        return E_OUTOFMEMORY;
    return obj->QueryInterface(IXMLDOMElement::iid, reinterpret_cast<void**>(element));
}

HRESULT XmlDocument::createTextNode(const Bstr& text, IXMLDOMNode** node) {
    if (!node)
        return E_POINTER;
    *node = nullptr;
    // Characters that XML cannot carry are replaced by U+FFFD. xmlNewDocText stores the text
    // literally, so no markup or entity reference is parsed out of it.
    std::string value = SanitizeXmlText(text.View());
    xmlNodePtr t = xmlNewDocText(nodes_.Doc(), reinterpret_cast<const xmlChar*>(value.c_str()));
    if (!t)
        return E_OUTOFMEMORY;
    *node = AdoptNewNode(t).Detach();
    return *node ? S_OK : E_OUTOFMEMORY;
}

HRESULT XmlDocument::FinishLoad(xmlDocPtr parsed, VARIANT_BOOL* ok) {
    if (!parsed) {
        *ok = VARIANT_FALSE;
        return S_FALSE;
    }
    // Only a successful parse reaches this point, so a failed load leaves the current content in
    // place.
    nodes_.ReplaceDoc(parsed);
    *ok = VARIANT_TRUE;
    return S_OK;
}

HRESULT XmlDocument::loadXML(const Bstr& xml, VARIANT_BOOL* ok) {
    if (!ok)
        return E_POINTER;
    // xmlReadMemory takes its size as an int, so a longer text is reported as a failed parse.
    if (xml.Length() > static_cast<size_t>(INT32_MAX))
        return FinishLoad(nullptr, ok);
    // The text is always parsed as UTF-8, whatever its declaration says.
    return FinishLoad(
        xmlReadMemory(xml.CStr(), static_cast<int>(xml.Length()), nullptr, "UTF-8", kParseOptions),
        ok);
}

HRESULT XmlDocument::load(const Bstr& path, VARIANT_BOOL* ok) {
    if (!ok)
        return E_POINTER;
    if (!IsUsablePath(path))
        return E_INVALIDARG;
    // Read here rather than by libxml2, which would also take "-" as standard input, URLs
    // and compressed files.
    OutsideFile file = OpenOutsideFile(path.Str(), INT32_MAX);
    std::string bytes;
    // A file that cannot be opened or read is reported like a parse failure: S_FALSE with
    // VARIANT_FALSE.
    if (!ReadOutsideFile(file, bytes))
        return FinishLoad(nullptr, ok);
    // The path is given as the document's URL and no encoding is forced, so the file's own
    // declaration decides the encoding.
    return FinishLoad(xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), path.CStr(),
                                    nullptr, kParseOptions),
                      ok);
}

HRESULT XmlDocument::save(const Bstr& path) {
    if (!IsUsablePath(path))
        return E_INVALIDARG;
    // No result from SerializeNode is reported as E_OUTOFMEMORY.
    std::optional<std::string> text = SerializeNode(Node());
    if (!text)
        return E_OUTOFMEMORY;
    return WriteFileAtomically(path.Str(), *text);
}

HRESULT XmlDocument::setProperty(const Bstr& name, const Bstr& value) {
    // Exactly one name and value pair is accepted.
    if (name.View() == "SelectionLanguage" && value.View() == "XPath")
        return S_OK;
    return E_INVALIDARG;
}

HRESULT XmlDocument::AdoptXmlDoc(xmlDocPtr doc) {
    if (!doc)
        return E_POINTER;
    nodes_.ReplaceDoc(doc);
    return S_OK;
}

}  // namespace vora::xml

using vora::xml::MakeDocument;

HRESULT CreateXmlDocument(IXMLDOMDocument** doc) {
    if (!doc)
        return E_POINTER;
    // libxml2 wants its one-time set-up done before any use from more than one thread.
    static const bool initialized = (xmlInitParser(), true);
    (void)initialized;
    xmlDocPtr d = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    if (!d)
        return E_OUTOFMEMORY;
    return MakeDocument(d, doc);
}

HRESULT CreateXmlDocumentFrom(xmlDocPtr doc, IXMLDOMDocument** out) {
    if (!doc)
        return E_POINTER;
    // The document is freed here as well, so ownership is taken on every path, as the header
    // promises.
    if (!out) {
        xmlFreeDoc(doc);
        return E_POINTER;
    }
    return MakeDocument(doc, out);
}
