#pragma once
// Linking and unlinking nodes under the document's lifetime rules. Never lets libxml2
// merge or free a node on its own: a node with an object must stay where that object
// points.
#include <libxml/tree.h>

namespace vora::xml {

class NodeLifetime;

// Links a parentless node of the same libxml2 document as a child of parent, before ref
// (a child of parent) or last when ref is null.
void LinkChild(NodeLifetime& nodes, xmlNodePtr parent, xmlNodePtr node, xmlNodePtr ref);

// Takes a node (a child or an attribute) out of the tree and hands it to the lifetime
// rules, which free it unless an object still refers into it. Namespaces that it used from
// its former ancestors are declared on it first, so that it stays well-formed.
void DetachNode(NodeLifetime& nodes, xmlNodePtr node);

// Removes every child of node.
void DetachChildren(NodeLifetime& nodes, xmlNodePtr node);

}  // namespace vora::xml
