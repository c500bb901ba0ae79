#pragma once
// The recording view's sink for what the composite view tells its container. The view
// listens so the display has its container, and acts on none of it: a scroll needs nothing
// of the window.
#include "interfaces/VorVisual.h"
#include "platform/com/ComObject.h"
#include "platform/com/Dispatch.h"

class MultiViewEventSink : public ComObject<MultiViewEventSink, DMultiViewEvents> {
  public:
    HRESULT Invoke(DISPID dispid, uint16_t /*flags*/, DISPPARAMS* params, Variant* /*result*/,
                   EXCEPINFO* /*excepInfo*/, UINT* /*argErr*/) override {
        if (params == nullptr) {
            return E_POINTER;
        }
        if (FAILED(CheckDispParams(*params))) {
            return E_INVALIDARG;
        }
        return dispid == DISPID_OnOffsetChange ? S_OK : DISP_E_MEMBERNOTFOUND;
    }
};
