#pragma once
// A named channel of a recording with its collection of tracks. Made only by
// ChannelCollection::Add. Its IPersistStorage does nothing.
#include "interfaces/Storage.h"
#include "platform/com/ComObject.h"
#include "platform/com/Persist.h"
#include "store/TrackCollection.h"

struct IStorage;

// Persistence to a structured storage; the store's channels offer it and write nothing.
struct IPersistStorage : IPersist {
    VORA_INTERFACE(IPersistStorage, IPersist, "{0000010A-0000-0000-C000-000000000046}")
    virtual HRESULT IsDirty() = 0;
    virtual HRESULT InitNew(IStorage* pStg) = 0;
    virtual HRESULT Load(IStorage* pStg) = 0;
    virtual HRESULT Save(IStorage* pStgSave, BOOL fSameAsLoad) = 0;
    virtual HRESULT SaveCompleted(IStorage* pStgNew) = 0;
    virtual HRESULT HandsOffStorage() = 0;

  protected:
    ~IPersistStorage() = default;
};

namespace vora::store {

class Channel final : public ComObject<Channel, IChannel, IPersistStorage> {
  public:
    // Creates the channel's track collection; its failure fails the channel.
    HRESULT FinalConstruct();

    HRESULT get_Name(Bstr* pVal) override;
    HRESULT put_Name(const Bstr& newVal) override;
    HRESULT get_Tracks(ITrackCollection** pVal) override;

    HRESULT GetClassID(CLSID* pClassID) override;
    HRESULT IsDirty() override { return S_OK; }
    HRESULT InitNew(IStorage*) override { return E_NOTIMPL; }
    HRESULT Load(IStorage*) override { return E_NOTIMPL; }
    HRESULT Save(IStorage*, BOOL) override { return S_OK; }
    HRESULT SaveCompleted(IStorage*) override { return S_OK; }
    HRESULT HandsOffStorage() override { return S_OK; }

  private:
    Bstr name_;
    ComPtr<TrackCollection> tracks_;
};

}  // namespace vora::store
