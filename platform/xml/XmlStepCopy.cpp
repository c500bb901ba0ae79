#include "platform/xml/XmlStepCopy.h"

#include <atomic>

#include "platform/xml/XmlChanges.h"

namespace vora::xml {
namespace {

std::atomic<uint64_t> changes{0};

}  // namespace

uint64_t XmlChangeCount() {
    return changes.load(std::memory_order_acquire);
}

void NoteXmlChange() {
    changes.fetch_add(1, std::memory_order_acq_rel);
}

HRESULT XmlStepCopy::Start(IXMLDOMDocument* source, std::unique_ptr<XmlStepCopy>* out) {
    if (!source || !out)
        return E_POINTER;
    out->reset();
    if (!XmlDocOf(source))
        return E_INVALIDARG;
    std::unique_ptr<XmlStepCopy> copy(new XmlStepCopy);
    copy->source_ = source;
    *out = std::move(copy);
    return S_OK;
}

XmlStepCopy::~XmlStepCopy() = default;

// The copy begins anew: the document's own node with everything but the root's children.
bool XmlStepCopy::Begin() {
    changes_ = XmlChangeCount();
    root_ = nullptr;
    next_ = nullptr;
    whole_ = false;
    xmlDocPtr source = XmlDocOf(source_.Get());
    // A document with a document type is copied at once, as the library copies it.
    if (!source || source->intSubset) {
        copy_.reset(source ? xmlCopyDoc(source, 1) : nullptr);
        whole_ = true;
        return copy_ != nullptr;
    }
    copy_.reset(xmlCopyDoc(source, 0));
    if (!copy_)
        return false;
    for (xmlNodePtr child = source->children; child; child = child->next) {
        const bool root = child->type == XML_ELEMENT_NODE && !root_;
        xmlNodePtr made = xmlDocCopyNode(child, copy_.get(), root ? 2 : 1);
        if (!made || !xmlAddChild(reinterpret_cast<xmlNodePtr>(copy_.get()), made)) {
            xmlFreeNode(made);
            return false;
        }
        if (root) {
            root_ = made;
            next_ = child->children;
        }
    }
    whole_ = !next_;
    return true;
}

bool XmlStepCopy::Step(size_t nodes, HRESULT* hr) {
    *hr = S_OK;
    if (!copy_ || changes_ != XmlChangeCount()) {
        if (!Begin()) {
            *hr = E_OUTOFMEMORY;
            return true;
        }
    }
    for (size_t n = 0; n < nodes && next_; ++n, next_ = next_->next) {
        xmlNodePtr made = xmlDocCopyNode(next_, copy_.get(), 1);
        if (!made) {
            *hr = E_OUTOFMEMORY;
            return true;
        }
        // A text node is merged into the one before it, and freed, by xmlAddChild.
        xmlAddChild(root_, made);
    }
    whole_ = !next_;
    return whole_;
}

XmlDocOwner XmlStepCopy::Take() {
    if (!whole_)
        return nullptr;
    root_ = nullptr;
    return std::move(copy_);
}

}  // namespace vora::xml
