#pragma once
// A fixed list of nodes: the result of an XPath selection, in document order.
#include <vector>

#include "platform/com/ComObject.h"
#include "platform/xml/XmlDom.h"

namespace vora::xml {

class XmlSelectionList final : public ComObject<XmlSelectionList, IXMLDOMNodeList> {
  public:
    explicit XmlSelectionList(std::vector<ComPtr<IXMLDOMNode>> nodes) : nodes_(std::move(nodes)) {}

    HRESULT get_length(LONG* length) override;
    HRESULT get_item(LONG index, IXMLDOMNode** node) override;
    HRESULT nextNode(IXMLDOMNode** node) override;
    HRESULT reset() override;

  private:
    std::vector<ComPtr<IXMLDOMNode>> nodes_;
    size_t next_ = 0;
};

}  // namespace vora::xml
