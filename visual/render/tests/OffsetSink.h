#pragma once
// Collects the offsets a view reports as its user's moves.
#include <vector>

#include "interfaces/VorVisual.h"
#include "platform/com/ComObject.h"

namespace vora::visual::testing {

class OffsetSink final : public ComObject<OffsetSink, _IVisualEvents> {
  public:
    HRESULT TimeOffsetChanged(LONG offset) override {
        offsets.push_back(offset);
        return S_OK;
    }
    std::vector<LONG> offsets;
};

}  // namespace vora::visual::testing
