/*
 * Holds a node and a counted reference to its document, and drops the node's handle entry when
 * destroyed.
 */
#include "platform/xml/NodeHandle.h"

#include "platform/xml/XmlDocument.h"

namespace vora::xml {

NodeHandle::NodeHandle(XmlDocument& doc, xmlNodePtr node) : doc_(&doc), node_(node) {}

NodeHandle::~NodeHandle() {
    doc_->Nodes().RemoveHandle(node_);
}

}  // namespace vora::xml
