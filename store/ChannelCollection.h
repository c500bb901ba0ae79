#pragma once
// The channels of a recording by name (exact, case-sensitive). Channels are never removed.
#include <map>
#include <string>

#include "interfaces/Storage.h"
#include "platform/com/ComObject.h"
#include "store/Channel.h"
#include "store/ProvideClassInfo.h"

namespace vora::store {

class ChannelCollection final
    : public ComObject<ChannelCollection, IChannelCollection, ProvideClassInfo> {
  public:
    HRESULT get__NewEnum(IUnknown** ppUnk) override;
    HRESULT item(const Variant& Index, IChannel** pVal) override;
    HRESULT get_Count(LONG* pVal) override;
    HRESULT Add(const Bstr& channelName, IChannel** pVal) override;

  private:
    std::map<std::string, ComPtr<Channel>> channels_;
};

}  // namespace vora::store
