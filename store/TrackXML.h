#pragma once
// The XML track: its events are the child elements of the root `track` of one document,
// each with its time in the attribute `t`, kept in time order. The root's attributes hold
// the track's tag, name and start time.
#include <cstdint>

#include "interfaces/RecordingContract.h"
#include "interfaces/Storage.h"
#include "platform/com/ClassInfo.h"
#include "platform/com/ComObject.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/com/Persist.h"
#include "platform/com/PropertyNotifySink.h"
#include "platform/xml/XmlDom.h"

namespace vora::store {

class TrackXML final : public ComObject<TrackXML, ITrackXML, IPersistStream,
                                        ConnectionPointContainer, ProvideClassInfo2<void>> {
  public:
    // Creates the document and loads the empty track into it.
    HRESULT FinalConstruct();

    // ITrack
    HRESULT get_Tag(Bstr* pVal) override { return GetText(recording::xml::kTrackTag, pVal); }
    HRESULT put_Tag(const Bstr& v) override { return PutText(recording::xml::kTrackTag, v); }
    HRESULT get_Length(LONG* pVal) override;
    HRESULT get_Name(Bstr* pVal) override { return GetText(recording::xml::kTrackName, pVal); }
    HRESULT put_Name(const Bstr& v) override { return PutText(recording::xml::kTrackName, v); }
    HRESULT get_Type(ETrackType* pVal) override;
    HRESULT GetRange(LONG t1, LONG t2, IRange** range) override;
    HRESULT SaveToFile(const Bstr& fileName) override;
    HRESULT get_LastEventTime(LONG* pVal) override;
    HRESULT GetAll(IRange** range) override;
    HRESULT get_StartTime(DATE* pVal) override;
    HRESULT put_StartTime(DATE v) override;
    HRESULT ToAbsoluteTime(LONG t, VARIANT_BOOL bLocal, DATE* pVal) override;
    HRESULT get_LocalStartTime(DATE* pVal) override;

    // ITrackXML
    HRESULT AddEvent(LONG Time, IUnknown* Event) override;
    HRESULT CreateEventElement(const Bstr& Name, IUnknown** Event) override;
    HRESULT get_Xml(IUnknown** doc) override;

    // IPersistStream
    HRESULT GetClassID(CLSID* pClassID) override;
    HRESULT IsDirty() override { return dirty_ ? S_OK : S_FALSE; }
    HRESULT Load(IStream*) override { return S_OK; }
    HRESULT Save(IStream* stream, BOOL fClearDirty) override;
    HRESULT GetSizeMax(ULARGE_INTEGER* pcbSize) override;

  private:
    HRESULT GetText(const char* attribute, Bstr* out);
    HRESULT PutText(const char* attribute, const Bstr& value);
    // Where an element with time t goes among the root's children, not counting the
    // element itself: before is the child it precedes (null: at the end).
    HRESULT FindPlace(IXMLDOMNode* element, LONG t, ComPtr<IXMLDOMNode>& before);
    HRESULT MakeRange(ComPtr<IXMLDOMNodeList> nodes, LONG t1, LONG t2, BOOL whole, IRange** range);

    ComPtr<IXMLDOMDocument> doc_;
    ComPtr<IXMLDOMElement> root_;
    BOOL dirty_ = FALSE_;
    // The length as counted when the XML layer's change count was lengthAt_: counting walks
    // every event, and a long log is asked for its length at every paint of its traces.
    LONG length_ = 0;
    uint64_t lengthAt_ = UINT64_MAX;
    ConnectionPoint<_TrackEvents> trackEvents_{this};
    ConnectionPoint<IPropertyNotifySink> propertyNotify_{this};
};

}  // namespace vora::store
