/*
 * Gives index access and a forward cursor over a fixed node vector. get_item and nextNode read the
 * same vector, but only nextNode moves the cursor, which reset rewinds to the first node.
 */
#include "platform/xml/XmlSelectionList.h"

namespace vora::xml {

HRESULT XmlSelectionList::get_length(LONG* length) {
    if (!length)
        return E_POINTER;
    *length = static_cast<LONG>(nodes_.size());
    return S_OK;
}

HRESULT XmlSelectionList::get_item(LONG index, IXMLDOMNode** node) {
    if (!node)
        return E_POINTER;
    *node = nullptr;
    // Out of range, negative indexes included, gives S_FALSE with a null node rather than an
    // error.
    if (index < 0 || static_cast<size_t>(index) >= nodes_.size())
        return S_FALSE;
    return nodes_[static_cast<size_t>(index)].CopyTo(node);
}

HRESULT XmlSelectionList::nextNode(IXMLDOMNode** node) {
    if (!node)
        return E_POINTER;
    *node = nullptr;
    if (next_ >= nodes_.size())
        return S_FALSE;
    return nodes_[next_++].CopyTo(node);
}

HRESULT XmlSelectionList::reset() {
    next_ = 0;
    return S_OK;
}

}  // namespace vora::xml
