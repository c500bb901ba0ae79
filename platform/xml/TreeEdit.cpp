#include "platform/xml/TreeEdit.h"

#include "platform/xml/XmlChanges.h"

#include <vector>

#include "platform/xml/NodeLifetime.h"

namespace vora::xml {
namespace {

// libxml2 can cache document order in the elements' unused content field
// (xmlXPathOrderDocElems, which the stylesheet processor calls). A moved element would
// keep a stale position and sort wrongly in later selections, so moved subtrees drop it.
void ForgetDocumentOrder(xmlNodePtr node) {
    if (node->type != XML_ELEMENT_NODE)
        return;
    std::vector<xmlNodePtr> todo{node};
    while (!todo.empty()) {
        xmlNodePtr n = todo.back();
        todo.pop_back();
        n->content = nullptr;
        for (xmlNodePtr c = n->children; c; c = c->next) {
            if (c->type == XML_ELEMENT_NODE)
                todo.push_back(c);
        }
    }
}

}  // namespace

void LinkChild(NodeLifetime& nodes, xmlNodePtr parent, xmlNodePtr node, xmlNodePtr ref) {
    NoteXmlChange();
    if (node->parent) {
        xmlUnlinkNode(node);
    } else {
        nodes.Attached(node);
    }
    node->parent = parent;
    if (ref) {
        node->next = ref;
        node->prev = ref->prev;
        if (ref->prev) {
            ref->prev->next = node;
        } else {
            parent->children = node;
        }
        ref->prev = node;
    } else {
        node->prev = parent->last;
        node->next = nullptr;
        if (parent->last) {
            parent->last->next = node;
        } else {
            parent->children = node;
        }
        parent->last = node;
    }
    if (node->type == XML_ELEMENT_NODE) {
        xmlDOMWrapReconcileNamespaces(nullptr, node, 0);
        ForgetDocumentOrder(node);
    }
}

void DetachNode(NodeLifetime& nodes, xmlNodePtr node) {
    NoteXmlChange();
    xmlUnlinkNode(node);
    if (node->type == XML_ELEMENT_NODE) {
        xmlDOMWrapReconcileNamespaces(nullptr, node, 0);
        ForgetDocumentOrder(node);
    } else if (node->type == XML_ATTRIBUTE_NODE) {
        // A lone attribute has nowhere to declare its namespace; it keeps its local name.
        reinterpret_cast<xmlAttrPtr>(node)->ns = nullptr;
    }
    nodes.Detached(node);
}

void DetachChildren(NodeLifetime& nodes, xmlNodePtr node) {
    while (xmlNodePtr c = node->children)
        DetachNode(nodes, c);
}

}  // namespace vora::xml
