#pragma once
// The live list of a node's children: every call reads the children as they are now.
#include <libxml/tree.h>

#include "platform/com/ComObject.h"
#include "platform/xml/XmlDom.h"

namespace vora::xml {

class XmlDocument;

class XmlChildList final : public ComObject<XmlChildList, IXMLDOMNodeList> {
  public:
    // parentObject is the object of parent; holding it keeps the document alive.
    XmlChildList(ComPtr<IXMLDOMNode> parentObject, XmlDocument& doc, xmlNodePtr parent)
        : parentObject_(std::move(parentObject)), doc_(doc), parent_(parent) {}

    HRESULT get_length(LONG* length) override;
    HRESULT get_item(LONG index, IXMLDOMNode** node) override;
    HRESULT nextNode(IXMLDOMNode** node) override;
    HRESULT reset() override;

  private:
    ComPtr<IXMLDOMNode> parentObject_;
    XmlDocument& doc_;
    xmlNodePtr parent_;
    bool started_ = false;
    // The last node handed out by nextNode; its object keeps currentNode_ alive.
    ComPtr<IXMLDOMNode> current_;
    xmlNodePtr currentNode_ = nullptr;
};

}  // namespace vora::xml
