#pragma once
// The object of a node that is neither element nor document (text, attribute, comment...).
#include "platform/xml/DomNode.h"
#include "platform/xml/NodeHandle.h"

namespace vora::xml {

class XmlNode final : public DomNode<XmlNode, IXMLDOMNode>, public NodeHandle {
  public:
    XmlNode(XmlDocument& doc, xmlNodePtr node) : NodeHandle(doc, node) {}
    using NodeHandle::Doc;
    using NodeHandle::Node;
};

}  // namespace vora::xml
