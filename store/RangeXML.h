#pragma once
// A range of the XML track: walks a node list forwards only. No node is current until the
// first MoveFirst or MoveNext.
#include "interfaces/Storage.h"
#include "platform/com/ComObject.h"
#include "platform/xml/XmlDom.h"

namespace vora::store {

class TrackXML;

class RangeXML final : public ComObject<RangeXML, IRangeXML> {
  public:
    RangeXML(ComPtr<TrackXML> track, ComPtr<IXMLDOMNodeList> nodes, LONG t1, LONG t2, BOOL whole);
    ~RangeXML() override;

    HRESULT MoveFirst() override;
    HRESULT MoveLast() override { return E_NOTIMPL; }
    HRESULT MoveNext() override;
    HRESULT MovePrevious() override { return E_NOTIMPL; }
    HRESULT Time(LONG* retVal) override;
    HRESULT StringData(Bstr* retVal) override;
    HRESULT Event(IEvent** retVal) override;
    HRESULT IsEmpty(VARIANT_BOOL* retVal) override;
    HRESULT IsAtBOF(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT IsAtEOF(VARIANT_BOOL* retVal) override;
    HRESULT Data(IUnknown** retVal) override;

  private:
    ComPtr<TrackXML> track_;
    ComPtr<IXMLDOMNodeList> nodes_;
    ComPtr<IXMLDOMNode> current_;
    LONG t1_;
    LONG t2_;
    BOOL whole_;
};

}  // namespace vora::store
