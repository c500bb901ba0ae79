#pragma once
// The standard outgoing interface for property changes. Classes offer a connection point for
// it; nothing in the system fires it.
#include "platform/com/Unknown.h"

struct IPropertyNotifySink : IUnknown {
    VORA_INTERFACE(IPropertyNotifySink, IUnknown, "{9BFBBC02-EFF1-101A-84ED-00AA00341D07}")
    virtual HRESULT OnChanged(DISPID dispID) = 0;
    virtual HRESULT OnRequestEdit(DISPID dispID) = 0;

  protected:
    ~IPropertyNotifySink() = default;
};
