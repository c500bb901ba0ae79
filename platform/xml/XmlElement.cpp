/*
 * Reads and writes the attributes of a libxml2 element node. Lookups go through FindAttribute,
 * which matches the qualified name as written (prefix plus local name) against the element's
 * property list. Writes resolve the prefix against the namespaces in scope and store sanitized
 * text with xmlSetNsProp. The Variant forms wrap the text forms: getAttribute turns a missing
 * attribute into a Null variant, and setAttribute converts the variant to text first.
 */
#include "platform/xml/XmlElement.h"

#include "platform/xml/XmlChanges.h"

#include <string>

#include "platform/com/Variant.h"
#include "platform/xml/NodeOps.h"
#include "platform/xml/TreeEdit.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlText.h"

namespace vora::xml {
namespace {

// Compares against the written name, not the namespace URI. An attribute "id" whose namespace has
// prefix "x" matches only "x:id", whose length 4 equals 1 + 1 + 2. An attribute without a prefix
// matches only its bare local name.
bool HasName(xmlAttrPtr a, std::string_view name) {
    std::string_view local(reinterpret_cast<const char*>(a->name));
    if (!a->ns || !a->ns->prefix)
        return local == name;
    std::string_view prefix(reinterpret_cast<const char*>(a->ns->prefix));
    return name.size() == prefix.size() + 1 + local.size() &&
           name.substr(0, prefix.size()) == prefix && name[prefix.size()] == ':' &&
           name.substr(prefix.size() + 1) == local;
}

}  // namespace

xmlAttrPtr XmlElement::FindAttribute(std::string_view name) const {
    // The first match in property order wins.
    for (xmlAttrPtr a = Node()->properties; a; a = a->next) {
        if (HasName(a, name))
            return a;
    }
    return nullptr;
}

HRESULT XmlElement::getAttributeText(const Bstr& name, Bstr* value) {
    if (!value)
        return E_POINTER;
    *value = Bstr();
    // The output was cleared first, so a missing attribute leaves it empty.
    xmlAttrPtr a = FindAttribute(name.View());
    // A missing attribute is S_FALSE, not a failure.
    if (!a)
        return S_FALSE;
    return ops::GetText(reinterpret_cast<xmlNodePtr>(a), value);
}

HRESULT XmlElement::setAttributeText(const Bstr& name, const Bstr& value) {
    // Bumps the process-wide change count that XmlStepCopy compares against, before any check, so
    // even a refused call restarts a copy in progress.
    NoteXmlChange();
    std::string_view prefix, local;
    if (!SplitQualifiedName(name.View(), &prefix, &local))
        return E_INVALIDARG;
    // Namespace declarations are not attributes here: one written as text could bind a
    // prefix that the tree does not know about.
    if (prefix == "xmlns" || (prefix.empty() && local == "xmlns"))
        return E_INVALIDARG;
    xmlNsPtr ns = nullptr;
    if (!prefix.empty()) {
        std::string p(prefix);
        // Looks the prefix up among the declarations in scope at this element and its ancestors;
        // an unbound prefix is refused rather than given a new declaration.
        ns = xmlSearchNs(Node()->doc, Node(), reinterpret_cast<const xmlChar*>(p.c_str()));
        if (!ns)
            return E_INVALIDARG;
    }
    std::string l(local);
    // Forbidden code points and ill-formed bytes become U+FFFD, so the stored value is text XML
    // can carry.
    std::string text = SanitizeXmlText(value.View());
    // xmlSetNsProp stores the value as literal text.
    xmlAttrPtr a = xmlSetNsProp(Node(), ns, reinterpret_cast<const xmlChar*>(l.c_str()),
                                reinterpret_cast<const xmlChar*>(text.c_str()));
    // xmlSetNsProp replaces an attribute with the same namespace and local name, or adds one; null
    // means nothing was stored.
    return a ? S_OK : E_OUTOFMEMORY;
}

HRESULT XmlElement::removeAttribute(const Bstr& name) {
    xmlAttrPtr a = FindAttribute(name.View());
    if (!a)
        return S_FALSE;
    DetachNode(Doc().Nodes(), reinterpret_cast<xmlNodePtr>(a));
    return S_OK;
}

HRESULT XmlElement::getAttribute(const Bstr& name, Variant* value) {
    if (!value)
        return E_POINTER;
    Bstr text;
    // Only S_OK gives a string; S_FALSE (no such attribute) and failures give Null, and hr is
    // passed on unchanged.
    HRESULT hr = getAttributeText(name, &text);
    *value = hr == S_OK ? Variant(std::move(text)) : Variant::Null();
    return hr;
}

HRESULT XmlElement::setAttribute(const Bstr& name, const Variant& value) {
    Bstr text;
    // A value that cannot be turned into text fails with the conversion's own HRESULT.
    HRESULT hr = ops::TextOfVariant(value, &text);
    if (FAILED(hr))
        return hr;
    return setAttributeText(name, text);
}

}  // namespace vora::xml
