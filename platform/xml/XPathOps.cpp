// XPath selection of the node objects.
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <memory>
#include <vector>

#include "platform/xml/NodeOps.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlSelectionList.h"

namespace vora::xml::ops {
namespace {

using XPathResult = std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)>;

// Errors come back as the result; libxml2 must not print them.
void IgnoreError(void*, xmlErrorPtr) {}

// Evaluates xpath from node; on success *set holds the selection in document order (null
// for an empty one), valid while *result lives and the tree is not changed.
HRESULT Evaluate(xmlNodePtr node, const Bstr& xpath, XPathResult* result, xmlNodeSetPtr* set) {
    // libxml2 reads the expression as a C string, so an embedded NUL would silently cut it short.
    // Such an expression is rejected along with the empty one.
    if (xpath.IsEmpty() || xpath.View().find('\0') != std::string_view::npos)
        return E_FAIL;
    std::unique_ptr<xmlXPathContext, decltype(&xmlXPathFreeContext)> ctx(
        xmlXPathNewContext(node->doc), xmlXPathFreeContext);
    if (!ctx)
        return E_OUTOFMEMORY;
    ctx->node = node;
    ctx->error = IgnoreError;
    result->reset(
        xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(xpath.CStr()), ctx.get()));
    // An expression that gives a number, string or boolean, such as "count(*)", is an E_FAIL, not
    // an empty selection.
    if (!*result || (*result)->type != XPATH_NODESET)
        return E_FAIL;
    *set = (*result)->nodesetval;
    // libxml2 leaves nodesetval null for an empty result. A non-empty set is sorted so that
    // callers see it in document order.
    if (*set)
        xmlXPathNodeSetSort(*set);
    return S_OK;
}

}  // namespace

HRESULT SelectNodes(XmlDocument& doc, xmlNodePtr node, const Bstr& xpath, IXMLDOMNodeList** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    XPathResult result(nullptr, xmlXPathFreeObject);
    xmlNodeSetPtr set = nullptr;
    HRESULT hr = Evaluate(node, xpath, &result, &set);
    if (FAILED(hr))
        return hr;
    std::vector<ComPtr<IXMLDOMNode>> nodes;
    if (set) {
        // Nodes that Wrap cannot give an object, such as namespace nodes from "namespace::*", are
        // dropped, so the list can be shorter than nodeNr. Because the list holds the objects, its
        // nodes stay valid after the XPath result is freed.
        nodes.reserve(static_cast<size_t>(set->nodeNr));
        for (int i = 0; i < set->nodeNr; ++i) {
            if (ComPtr<IXMLDOMNode> obj = doc.Wrap(set->nodeTab[i]))
                nodes.push_back(obj);
        }
    }
    auto list = XmlSelectionList::CreateObject(std::move(nodes));
    return ReturnInterface(list, IXMLDOMNodeList::iid, reinterpret_cast<void**>(out));
}

HRESULT SelectSingleNode(XmlDocument& doc, xmlNodePtr node, const Bstr& xpath, IXMLDOMNode** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    XPathResult result(nullptr, xmlXPathFreeObject);
    xmlNodeSetPtr set = nullptr;
    HRESULT hr = Evaluate(node, xpath, &result, &set);
    if (FAILED(hr))
        return hr;
    // The scan returns the first node in document order that has an object, skipping namespace
    // nodes. It gives S_FALSE when no node qualifies.
    for (int i = 0; set && i < set->nodeNr; ++i) {
        if (ComPtr<IXMLDOMNode> obj = doc.Wrap(set->nodeTab[i])) {
            *out = obj.Detach();
            return S_OK;
        }
    }
    return S_FALSE;
}

}  // namespace vora::xml::ops
