#pragma once
// What an element or other node object holds: its node and its document. Holding the
// document keeps every node that the object can reach alive.
#include <libxml/tree.h>

#include "platform/com/ComPtr.h"

namespace vora::xml {

class XmlDocument;

class NodeHandle {
  public:
    NodeHandle(const NodeHandle&) = delete;
    NodeHandle& operator=(const NodeHandle&) = delete;

    xmlNodePtr Node() const { return node_; }
    XmlDocument& Doc() const { return *doc_; }

  protected:
    NodeHandle(XmlDocument& doc, xmlNodePtr node);
    // Unregisters the node, which may free its detached subtree.
    ~NodeHandle();

  private:
    ComPtr<XmlDocument> doc_;
    xmlNodePtr node_;
};

}  // namespace vora::xml
