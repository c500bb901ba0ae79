#pragma once
// Small component objects for the tests of this folder.
#include "platform/com/ComObject.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Variant.h"

namespace vora::com::testing {

// An object whose default value (DISPID_VALUE) is a given Variant; or none at all.
class ValueObject : public ComObject<ValueObject, IDispatch> {
  public:
    explicit ValueObject(Variant value, HRESULT result = S_OK)
        : value_(std::move(value)), result_(result) {}
    HRESULT Invoke(DISPID dispid, uint16_t flags, DISPPARAMS* params, Variant* result, EXCEPINFO*,
                   UINT*) override {
        if (!params || FAILED(CheckDispParams(*params)))
            return E_INVALIDARG;
        if (dispid != DISPID_VALUE || !(flags & DISPATCH_PROPERTYGET))
            return DISP_E_MEMBERNOTFOUND;
        if (FAILED(result_))
            return result_;
        return result ? result->Copy(value_) : E_POINTER;
    }
    ULONG Refs() { return AddRef(), Release(); }

  private:
    Variant value_;
    HRESULT result_;
};

// An object with IUnknown only.
struct IPlain : IUnknown {
    VORA_INTERFACE(IPlain, IUnknown, "{11111111-3333-0000-0000-000000000001}")
};
class PlainObject : public ComObject<PlainObject, IPlain> {
  public:
    ULONG Refs() { return AddRef(), Release(); }
};

}  // namespace vora::com::testing
