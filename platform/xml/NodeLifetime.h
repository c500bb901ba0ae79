#pragma once
// Who frees which libxml2 node.
//
// libxml2 frees a document's tree with the document, but a node taken out of the tree (or
// created and never inserted) belongs to nobody. Node handles may outlive their node's place
// in the tree, so every such detached subtree is registered here and freed as soon as no
// handle refers to a node inside it, or with the document at the latest. Nodes are never
// moved between libxml2 documents (that would mix their string dictionaries); a node of
// another document is copied instead.
#include <libxml/tree.h>

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vora::xml {

class NodeLifetime {
  public:
    // Takes ownership of doc (never null).
    explicit NodeLifetime(xmlDocPtr doc);
    ~NodeLifetime();
    NodeLifetime(const NodeLifetime&) = delete;
    NodeLifetime& operator=(const NodeLifetime&) = delete;

    xmlDocPtr Doc() const { return doc_; }

    // Makes newDoc the current document (ownership taken). The old one is freed now when no
    // handle refers to a node of it, else kept until the end.
    void ReplaceDoc(xmlDocPtr newDoc);

    // Handle bookkeeping: one handle object per node.
    void* HandleOf(xmlNodePtr node) const;
    void AddHandle(xmlNodePtr node, void* handle);
    // The handle is gone; frees the node's detached subtree if nothing else holds it.
    void RemoveHandle(xmlNodePtr node);

    // A parentless node that this document owns (new, or just unlinked). Frees it at once
    // when no handle refers to it or to a node below it.
    void Detached(xmlNodePtr root);
    // A detached node was linked into a tree.
    void Attached(xmlNodePtr node);
    bool IsDetachedRoot(xmlNodePtr node) const { return detached_.count(node) != 0; }

  private:
    bool SubtreeHasHandle(xmlNodePtr root) const;
    bool DocHasHandle(xmlDocPtr doc) const;

    xmlDocPtr doc_;
    std::vector<xmlDocPtr> retired_;
    std::unordered_map<xmlNodePtr, void*> handles_;
    std::unordered_set<xmlNodePtr> detached_;
};

// The children as the object model shows them: elements, documents and fragments have
// children; entity references, attributes and the rest are leaves.
xmlNodePtr ModelChildren(xmlNodePtr node);
bool HasModelChildren(xmlNodePtr node);

}  // namespace vora::xml
