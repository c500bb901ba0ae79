#pragma once
// The adapter: made by the input manager for one input chain, given the parser and the
// recording; it listens to the parser's events and fills the recording.
#include "interfaces/Adapter.h"
#include "interfaces/Storage.h"
#include "interfaces/VorParser.h"
#include "pipeline/adapter/RecordingFiller.h"
#include "platform/com/ClassInfo.h"
#include "platform/com/ComObject.h"

namespace vora::adapter {

class VoraAdapter final
    : public ComObject<VoraAdapter, IVoraAdapter, IAdapter, ProvideClassInfo2<void>> {
  public:
    HRESULT FinalConstruct();

    // IAdapter
    HRESULT put_Parser(IParser* parser) override;
    // S_OK with null before a parser is attached.
    HRESULT get_Parser(IParser** parser) override;
    HRESULT put_Storage(IUnknown* storage) override;
    // S_OK with null before a recording is attached.
    HRESULT get_Storage(IUnknown** storage) override;

  private:
    friend class ComObject<VoraAdapter, IVoraAdapter, IAdapter, ProvideClassInfo2<void>>;
    VoraAdapter() = default;
    ~VoraAdapter() override;

    ComPtr<IVoraParser> parser_;
    ComPtr<IConnectionPoint> point_;  // holds the parser too
    ComPtr<RecordingFiller> sink_;
};

}  // namespace vora::adapter
