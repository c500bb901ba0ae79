#pragma once
// A copy of a document made a number of the root's children at a time, so that the thread
// that owns the document copies a long one over several turns of its event loop and never
// stops for it. A change made to any document through this layer between two steps starts
// the copy over (XmlChanges.h): the copy never reads a node that a change may have freed,
// and is the document as it was at one moment.
#include <memory>

#include "platform/xml/XmlDocumentAccess.h"
#include "platform/xml/XmlDom.h"

namespace vora::xml {

class VORA_EXPORT XmlStepCopy {
  public:
    // E_POINTER for a null source; E_INVALIDARG for a document of another library.
    static HRESULT Start(IXMLDOMDocument* source, std::unique_ptr<XmlStepCopy>* out);
    ~XmlStepCopy();
    XmlStepCopy(const XmlStepCopy&) = delete;
    XmlStepCopy& operator=(const XmlStepCopy&) = delete;

    // Copies up to `nodes` more children of the root element; true once the copy is whole.
    // E_OUTOFMEMORY in *hr (and true) when a node cannot be copied.
    bool Step(size_t nodes, HRESULT* hr);
    // The whole copy (after Step said true), owned by the caller.
    XmlDocOwner Take();

  private:
    XmlStepCopy() = default;
    bool Begin();

    ComPtr<IXMLDOMDocument> source_;
    uint64_t changes_ = 0;
    XmlDocOwner copy_;
    xmlNodePtr root_ = nullptr;  // the copy's root element
    xmlNodePtr next_ = nullptr;  // the source's next root child to copy
    bool whole_ = false;
};

}  // namespace vora::xml
