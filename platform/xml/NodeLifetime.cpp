/*
 * Keeps the record of which libxml2 nodes and documents are still referenced: a map from node to
 * its handle object, a set of detached subtree roots, and a list of replaced documents kept while
 * handles point into them. RemoveHandle and Detached free a detached root once SubtreeHasHandle
 * finds no handle anywhere inside it. The destructor frees whatever is left.
 */
#include "platform/xml/NodeLifetime.h"

#include "platform/xml/XmlChanges.h"

#include <cassert>

namespace vora::xml {

// Only these four kinds expose libxml2's children list; for attributes, entity references and the
// rest it stays hidden, so traversal and navigation treat them as leaves.
bool HasModelChildren(xmlNodePtr node) {
    switch (node->type) {
        case XML_ELEMENT_NODE:
        case XML_DOCUMENT_NODE:
        case XML_HTML_DOCUMENT_NODE:
        case XML_DOCUMENT_FRAG_NODE:
            return true;
        default:
            return false;
    }
}

xmlNodePtr ModelChildren(xmlNodePtr node) {
    return HasModelChildren(node) ? node->children : nullptr;
}

NodeLifetime::NodeLifetime(xmlDocPtr doc) : doc_(doc) {
    assert(doc_);
}

NodeLifetime::~NodeLifetime() {
    // Every handle holds the document object, so none is left here.
    assert(handles_.empty());
    // xmlFreeNode consults the node's document and its dictionary, so the detached roots are freed
    // before any document.
    for (xmlNodePtr root : detached_)
        xmlFreeNode(root);
    for (xmlDocPtr d : retired_)
        xmlFreeDoc(d);
    xmlFreeDoc(doc_);
}

void NodeLifetime::ReplaceDoc(xmlDocPtr newDoc) {
    NoteXmlChange();
    xmlDocPtr old = doc_;
    doc_ = newDoc;
    // A linear scan over all handles; a retired document is freed only in the destructor, even
    // after its last handle is gone.
    if (DocHasHandle(old)) {
        retired_.push_back(old);
    } else {
        xmlFreeDoc(old);
    }
}

void* NodeLifetime::HandleOf(xmlNodePtr node) const {
    auto it = handles_.find(node);
    return it == handles_.end() ? nullptr : it->second;
}

void NodeLifetime::AddHandle(xmlNodePtr node, void* handle) {
    handles_[node] = handle;
}

void NodeLifetime::RemoveHandle(xmlNodePtr node) {
    handles_.erase(node);
    xmlNodePtr top = node;
    // Climbs to the topmost ancestor, because only parentless roots are registered. With handles
    // on a detached a and its child b, releasing b finds a still held and keeps both; releasing a
    // then frees the whole subtree.
    while (top->parent)
        top = top->parent;
    if (detached_.count(top) && !SubtreeHasHandle(top)) {
        detached_.erase(top);
        xmlFreeNode(top);
    }
}

void NodeLifetime::Detached(xmlNodePtr root) {
    assert(!root->parent);
    if (SubtreeHasHandle(root)) {
        detached_.insert(root);
    } else {
        // Erasing keeps a root that was registered earlier from being freed a second time in the
        // destructor.
        detached_.erase(root);
        xmlFreeNode(root);
    }
}

void NodeLifetime::Attached(xmlNodePtr node) {
    detached_.erase(node);
}

bool NodeLifetime::SubtreeHasHandle(xmlNodePtr root) const {
    if (handles_.empty())
        return false;
    std::vector<xmlNodePtr> todo{root};
    while (!todo.empty()) {
        xmlNodePtr n = todo.back();
        todo.pop_back();
        if (handles_.count(n))
            return true;
        if (n->type == XML_ELEMENT_NODE) {
            // Attributes are not in the children list, so they are checked separately; their
            // handles are keyed by the xmlAttr pointer cast to a node.
            for (xmlAttrPtr a = n->properties; a; a = a->next) {
                if (handles_.count(reinterpret_cast<xmlNodePtr>(a)))
                    return true;
            }
        }
        for (xmlNodePtr c = ModelChildren(n); c; c = c->next)
            todo.push_back(c);
    }
    return false;
}

bool NodeLifetime::DocHasHandle(xmlDocPtr doc) const {
    for (const auto& [node, handle] : handles_) {
        if (node->doc == doc)
            return true;
    }
    return false;
}

}  // namespace vora::xml
