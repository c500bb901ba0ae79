#pragma once
// A parser sink that does nothing: the cost of firing without the cost of a listener, for
// benchmarks and fuzz targets.
#include "interfaces/VorParser.h"
#include "platform/com/ComObject.h"

namespace vora::testing {

class NullParserSink : public ComObject<NullParserSink, _IVoraParserEvents> {
  public:
#define VORA_IGNORE_EVENT(name, params, args) \
    HRESULT name params override {            \
        return S_OK;                          \
    }
    VORA_PARSER_EVENTS(VORA_IGNORE_EVENT)
#undef VORA_IGNORE_EVENT
};

}  // namespace vora::testing
