#pragma once
// The tracks of one channel, in the order they were added, each with a Time the collection
// keeps but never interprets.
#include <vector>

#include "interfaces/Storage.h"
#include "platform/com/ComObject.h"
#include "store/ProvideClassInfo.h"

namespace vora::store {

class TrackCollection final
    : public ComObject<TrackCollection, ITrackCollection, ProvideClassInfo> {
  public:
    HRESULT get__NewEnum(IUnknown** ppUnk) override;
    HRESULT item(const Variant& Index, ITrack** pVal) override;
    HRESULT get_Count(LONG* pVal) override;
    HRESULT Add(LONG Time, ITrack* pTrack, LONG* trackId) override;
    HRESULT Edit(LONG trackId, LONG Time) override;
    HRESULT Remove(LONG trackId) override;
    HRESULT get_Time(const Variant& Index, LONG* pVal) override;

  private:
    struct Entry {
        LONG time;
        ComPtr<ITrack> track;
    };
    // The entry an index names: exactly VT_I4 and within 0 .. Count - 1; else null.
    const Entry* At(const Variant& index) const;

    std::vector<Entry> entries_;
};

}  // namespace vora::store
