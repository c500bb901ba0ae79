/*
 * Turns a DOM stylesheet into a compiled libxslt stylesheet that callers share. Compile reaches
 * the libxml2 tree behind each DOM document through XmlDocOf, deep-copies the first tree, and may
 * append the second sheet's top-level children to the copy with MergeRootChildren. It then
 * compiles the copy under an XsltErrorCollector, after making sure the refusing security
 * preferences exist. The compiled stylesheet takes ownership of the copied tree, and XsltTemplate
 * frees the stylesheet in its destructor. Failures are reported as error information through
 * ReportXsltError.
 */
#include "platform/xml/XsltTemplate.h"

#include <libxslt/transform.h>

#include "platform/com/ErrorInfo.h"
#include "platform/xml/XmlDocumentAccess.h"
#include "platform/xml/XsltSandbox.h"

namespace vora::xml {
namespace {

// Appends deep copies of the children of `from`'s root to `into`'s root.
bool MergeRootChildren(xmlDocPtr into, xmlDocPtr from) {
    xmlNodePtr target = xmlDocGetRootElement(into);
    xmlNodePtr source = xmlDocGetRootElement(from);
    if (!target || !source)
        return false;
    for (xmlNodePtr child = source->children; child; child = child->next) {
        // The 1 asks for a recursive copy that belongs to `into`, so the source document is never
        // touched.
        xmlNodePtr copy = xmlDocCopyNode(child, into, 1);
        if (!copy)
            return false;
        // A text node may be merged into the text before it (and freed): use what is added.
        const bool element = copy->type == XML_ELEMENT_NODE;
        xmlNodePtr added = xmlAddChild(target, copy);
        if (!added) {
            // A null result means the copy was never linked into the target, so it is still ours
            // to free.
            xmlFreeNode(copy);
            return false;
        }
        // A copied element may use prefixes that are declared only on the source root; reconciling
        // declares them on the added node where the target lacks them.
        if (element)
            xmlReconciliateNs(into, added);
    }
    return true;
}

}  // namespace

// Returns null for a null document or for one that has no IXmlDocumentAccess, meaning a document
// from another library.
xmlDocPtr XmlDocOf(IXMLDOMDocument* doc) {
    if (!doc)
        return nullptr;
    ComPtr<IXmlDocumentAccess> access;
    if (FAILED(doc->QueryInterface(IXmlDocumentAccess::iid, reinterpret_cast<void**>(&access))))
        return nullptr;
    return access->XmlDoc();
}

HRESULT ReportXsltError(std::string_view description, HRESULT hr) {
    return ReportError("XSLT", GUID_NULL, description, hr);
}

HRESULT XsltTemplate::Compile(IXMLDOMDocument* stylesheet, IXMLDOMDocument* merged,
                              std::shared_ptr<const XsltTemplate>* out) {
    if (!stylesheet || !out)
        return E_POINTER;
    // Cleared first, so every failure path leaves the caller with an empty pointer.
    out->reset();
    xmlDocPtr first = XmlDocOf(stylesheet);
    xmlDocPtr second = merged ? XmlDocOf(merged) : nullptr;
    if (!first || (merged && !second))
        return E_INVALIDARG;
    if (!xmlDocGetRootElement(first) || (second && !xmlDocGetRootElement(second)))
        return E_INVALIDARG;
    // The first call also makes these preferences libxslt's default, and that default is what
    // refuses xsl:import and xsl:include during compiling.
    if (!RefusingSecurityPrefs())
        return E_OUTOFMEMORY;

    // libxslt takes the document it compiles and may rewrite it (whitespace, includes).
    XmlDocOwner copy(xmlCopyDoc(first, 1));
    if (!copy)
        return E_OUTOFMEMORY;
    if (second && !MergeRootChildren(copy.get(), second))
        return ReportXsltError("The second stylesheet could not be merged into the first.");

    // Must exist before the compile starts: messages from compiling have no transform context and
    // reach only the thread's collector.
    XsltErrorCollector errors;
    xsltStylesheetPtr style = xsltParseStylesheetDoc(copy.get());
    if (!style)
        return ReportXsltError(errors.Failed() ? errors.Message() : "Not a stylesheet.");
    copy.release();  // owned by the stylesheet now
    // Wrapped before the error check so that a compiled but invalid stylesheet is still freed when
    // `made` goes out of scope.
    std::shared_ptr<const XsltTemplate> made(new XsltTemplate(style));
    // libxslt can return a stylesheet and still count errors; either that count or any collected
    // message rejects it.
    if (style->errors > 0 || errors.Failed())
        return ReportXsltError(errors.Failed() ? errors.Message() : "Invalid stylesheet.");
    *out = std::move(made);
    return S_OK;
}

XsltTemplate::~XsltTemplate() {
    xsltFreeStylesheet(style_);
}

}  // namespace vora::xml
