#pragma once
// The root of a recording in memory: its channels, title, comments and the path it was
// loaded from. LoadFromFile drives the import pipeline, which fills the recording.
#include "interfaces/Storage.h"
#include "platform/com/ClassInfo.h"
#include "platform/com/ComObject.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/com/PropertyNotifySink.h"
#include "store/ChannelCollection.h"

namespace vora::store {

class Recording final
    : public ComObject<Recording, IRecording, ConnectionPointContainer, ProvideClassInfo2<void>> {
  public:
    // Creates the channel collection; its failure fails the recording.
    HRESULT FinalConstruct();

    HRESULT get_Channels(IChannelCollection** pVal) override;
    HRESULT SaveToFile(const Bstr&) override { return E_NOTIMPL; }
    HRESULT get_Title(Bstr* pVal) override;
    HRESULT put_Title(const Bstr& newVal) override;
    HRESULT get_Comments(Bstr* pVal) override;
    HRESULT put_Comments(const Bstr& newVal) override;
    HRESULT LoadFromFile(const Bstr& fileName) override;
    HRESULT NotifyUpdate(LONG t1, LONG t2) override;
    HRESULT NotifyTracksAvailable() override;
    HRESULT GetTrack(const Variant& _channelId, const Variant& _trackId, ITrack** pVal) override;
    HRESULT get_Path(Bstr* pVal) override;

  private:
    ComPtr<ChannelCollection> channels_;
    Bstr path_;
    Bstr title_{""};
    Bstr comments_{""};
    ConnectionPoint<IPropertyNotifySink> propertyNotify_{this};
    ConnectionPoint<_IRecordingEvents> events_{this};
};

}  // namespace vora::store
