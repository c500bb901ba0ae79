/*
 * Answers every list call by walking parent_'s current children through ModelChildren, so
 * insertions and removals show up immediately. get_length and get_item walk from the first child
 * on each call. nextNode keeps a cursor made of started_, current_ and currentNode_, and reset
 * clears it.
 */
#include "platform/xml/XmlChildList.h"

#include <limits>

#include "platform/xml/XmlDocument.h"

namespace vora::xml {

HRESULT XmlChildList::get_length(LONG* length) {
    if (!length)
        return E_POINTER;
    LONG n = 0;
    // The count stops at the largest LONG value so it cannot overflow.
    for (xmlNodePtr c = ModelChildren(parent_); c && n < std::numeric_limits<LONG>::max();
         c = c->next) {
        ++n;
    }
    *length = n;
    return S_OK;
}

HRESULT XmlChildList::get_item(LONG index, IXMLDOMNode** node) {
    if (!node)
        return E_POINTER;
    *node = nullptr;
    if (index < 0)
        return S_FALSE;
    xmlNodePtr c = ModelChildren(parent_);
    // When index is past the last child, c becomes null, Wrap returns null and the result is
    // S_FALSE.
    for (LONG i = 0; c && i < index; ++i)
        c = c->next;
    *node = doc_.Wrap(c).Detach();
    return *node ? S_OK : S_FALSE;
}

HRESULT XmlChildList::nextNode(IXMLDOMNode** node) {
    if (!node)
        return E_POINTER;
    *node = nullptr;
    xmlNodePtr next = nullptr;
    if (!started_) {
        started_ = true;
        next = ModelChildren(parent_);
    } else if (currentNode_ && currentNode_->parent == parent_) {
        next = currentNode_->next;
    }
    current_ = doc_.Wrap(next);
    // When Wrap returns null for a real node, the cursor is cleared, so the following calls also
    // end the iteration.
    currentNode_ = current_ ? next : nullptr;
    if (!current_)
        return S_FALSE;
    return current_.CopyTo(node);
}

HRESULT XmlChildList::reset() {
    started_ = false;
    current_ = nullptr;
    currentNode_ = nullptr;
    return S_OK;
}

}  // namespace vora::xml
