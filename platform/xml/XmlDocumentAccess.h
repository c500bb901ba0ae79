#pragma once
// The libxml2 side of a document, for the stylesheet processor inside this platform layer.
// Not for the store, the pipeline or the display: they use the DOM interfaces only.
#include <libxml/tree.h>

#include <memory>

#include "platform/base/Export.h"
#include "platform/xml/XmlDom.h"

struct IXmlDocumentAccess : IUnknown {
    VORA_INTERFACE(IXmlDocumentAccess, IUnknown, "{A5F2079A-E535-4FE6-BB58-B2A2CD6FB527}")

    // The current libxml2 document, owned by the document object. It stays valid while the
    // object lives and is not replaced (load, loadXML, AdoptXmlDoc). Read it only: a change
    // made through libxml2 bypasses the node handles (a transform's input is fine).
    virtual xmlDocPtr XmlDoc() = 0;
    // Makes doc (ownership taken, also on failure) the document's content, as loadXML does
    // with a parsed text: a transform's result into an existing document object.
    virtual HRESULT AdoptXmlDoc(xmlDocPtr doc) = 0;

  protected:
    ~IXmlDocumentAccess() = default;
};

// A document object over doc (ownership taken, also on failure).
VORA_EXPORT HRESULT CreateXmlDocumentFrom(xmlDocPtr doc, IXMLDOMDocument** out);

namespace vora::xml {

struct XmlDocFree {
    void operator()(xmlDocPtr doc) const { xmlFreeDoc(doc); }
};
// A libxml2 document owned outside any document object.
using XmlDocOwner = std::unique_ptr<xmlDoc, XmlDocFree>;

// The libxml2 document of one of our document objects; null for anything else.
VORA_EXPORT xmlDocPtr XmlDocOf(IXMLDOMDocument* doc);

}  // namespace vora::xml
