#pragma once
// A parser sink base that answers S_OK to every event and does nothing: a sink derives from
// it and overrides only the events it acts on.
#include "interfaces/VorParser.h"

namespace vora::adapter {

struct IgnoredParserEvents : _IVoraParserEvents {
#define VORA_IGNORE_EVENT(name, params, args) \
    HRESULT name params override {            \
        return S_OK;                          \
    }
    VORA_PARSER_EVENTS(VORA_IGNORE_EVENT)
#undef VORA_IGNORE_EVENT

  protected:
    ~IgnoredParserEvents() = default;
};

}  // namespace vora::adapter
