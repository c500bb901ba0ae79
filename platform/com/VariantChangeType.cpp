// VariantChangeType: by-reference sources, objects (their default value) and the target
// checks; the scalar conversions are in ScalarConversion.cpp.
#include "platform/com/ComPtr.h"
#include "platform/com/ScalarConversion.h"
#include "platform/com/Variant.h"

namespace {

// The default value of an object (its DISPID_VALUE property).
HRESULT DefaultValue(IUnknown* object, uint16_t flags, Variant* out) {
    // With VARIANT_NOVALUEPROP any object source is a mismatch, and a null object has no value
    // either.
    if (flags & VARIANT_NOVALUEPROP)
        return DISP_E_TYPEMISMATCH;
    if (!object)
        return DISP_E_TYPEMISMATCH;
    // Only objects answering IID_IDispatch can give a default value.
    ComPtr<IDispatch> disp;
    if (FAILED(object->QueryInterface(&disp)) || !disp)
        return DISP_E_TYPEMISMATCH;
    // A property get with no arguments; exception details and argument errors are not asked for.
    DISPPARAMS none;
    Variant result;
    HRESULT hr = disp->Invoke(DISPID_VALUE, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr);
    // A failing Invoke's own code is passed on, not turned into a mismatch.
    if (FAILED(hr))
        return hr;
    // One step only: an object whose value is an object again has no value here.
    if (result.vt() == VT_UNKNOWN || result.vt() == VT_DISPATCH)
        return DISP_E_TYPEMISMATCH;
    *out = std::move(result);
    return S_OK;
}

// Only object sources convert to an object tag. A null of either tag gives a null of the target
// tag, and QueryInterface failures are returned as they are.
HRESULT ToObject(VARTYPE vt, const Variant& src, Variant* out) {
    if (src.vt() != VT_UNKNOWN && src.vt() != VT_DISPATCH)
        return DISP_E_TYPEMISMATCH;
    IUnknown* p = src.vt() == VT_UNKNOWN ? src.punkVal() : src.pdispVal();
    if (!p) {
        *out = vt == VT_UNKNOWN ? Variant(static_cast<IUnknown*>(nullptr))
                                : Variant(static_cast<IDispatch*>(nullptr));
        return S_OK;
    }
    if (vt == VT_UNKNOWN) {
        ComPtr<IUnknown> unk;
        HRESULT hr = p->QueryInterface(IID_IUnknown, unk.AsVoidOut());
        if (FAILED(hr))
            return hr;
        *out = Variant(unk.Get());
    } else {
        ComPtr<IDispatch> disp;
        HRESULT hr = p->QueryInterface(&disp);
        if (FAILED(hr))
            return hr;
        *out = Variant(disp.Get());
    }
    return S_OK;
}

// Refuses VT_BYREF, VT_ARRAY, VT_VARIANT and VT_DECIMAL as targets.
bool IsTargetType(VARTYPE vt) {
    return !(vt & (VT_BYREF | VT_ARRAY)) && Variant::IsSupportedType(vt);
}

// The check order matters: VT_EMPTY and VT_NULL targets succeed from any source, so VT_NULL to
// VT_NULL works while VT_NULL to VT_I4 is a mismatch.
HRESULT Convert(const Variant& src, uint16_t flags, VARTYPE vt, Variant* out) {
    if (vt == VT_EMPTY) {
        *out = Variant();
        return S_OK;
    }
    if (vt == VT_NULL) {
        *out = Variant::Null();
        return S_OK;
    }
    // Objects are left out so that even a same-tag object goes through a fresh QueryInterface.
    if (src.vt() == vt && vt != VT_UNKNOWN && vt != VT_DISPATCH)
        return out->Copy(src);
    if (vt == VT_UNKNOWN || vt == VT_DISPATCH)
        return ToObject(vt, src, out);
    if (src.vt() == VT_UNKNOWN || src.vt() == VT_DISPATCH) {
        Variant value;
        HRESULT hr =
            DefaultValue(src.vt() == VT_UNKNOWN ? src.punkVal() : src.pdispVal(), flags, &value);
        if (FAILED(hr))
            return hr;
        // Recursion stops after one step, since DefaultValue never returns an object.
        return Convert(value, flags, vt, out);
    }
    if (src.vt() == VT_NULL || src.vt() == VT_ERROR || vt == VT_ERROR)
        return DISP_E_TYPEMISMATCH;

    vora::com::detail::ScalarValue v;
    // By-reference sources were already replaced by ChangeType.
    if (!vora::com::detail::ScalarOf(src, &v))
        return DISP_E_BADVARTYPE;
    return vora::com::detail::ConvertScalar(v, src.vt(), flags, vt, out);
}

}  // namespace

HRESULT Variant::ChangeType(Variant* dest, const Variant& src, uint16_t flags, VARTYPE vt) {
    if (!dest)
        return E_INVALIDARG;
    if (!IsTargetType(vt))
        return DISP_E_BADVARTYPE;
    if (!IsSupportedType(src.vt()))
        return DISP_E_BADVARTYPE;
    // A by-reference source converts what it points at.
    Variant direct;
    const Variant* from = &src;
    if (src.IsByRef()) {
        HRESULT hr = direct.CopyInd(src);
        if (FAILED(hr))
            return hr;
        from = &direct;
    }
    // Built in a local and moved in last, so dest may be &src, and a failure leaves dest
    // unchanged.
    Variant result;
    HRESULT hr = Convert(*from, flags, vt, &result);
    if (FAILED(hr))
        return hr;
    *dest = std::move(result);
    return S_OK;
}
