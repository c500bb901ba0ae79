#pragma once
// One event of the XML track: a reference to its element (none when made by class id).
#include "interfaces/Storage.h"
#include "platform/com/ComObject.h"
#include "platform/xml/XmlDom.h"
#include "store/ProvideClassInfo.h"

namespace vora::store {

class EventXML final : public ComObject<EventXML, IEventXML, ProvideClassInfo> {
  public:
    EventXML() = default;
    explicit EventXML(ComPtr<IXMLDOMElement> element) : element_(std::move(element)) {}

    HRESULT get_Time(LONG* pVal) override;
    HRESULT get_VarData(Variant* pVal) override;
    HRESULT get_Data(IUnknown** pVal) override;

  private:
    ComPtr<IXMLDOMElement> element_;
};

}  // namespace vora::store
