#pragma once
// What differs between the value types of the track template: how a value is stored, handed
// out, shown as a VARIANT and written to a stream.
#include "platform/com/Variant.h"
#include "platform/com/VariantStream.h"
#include "platform/com/StreamWrite.h"

namespace vora::store {

template <class T>
struct NumericPolicy;

template <class T, VARTYPE Vt>
struct NumericPolicyBase {
    using Stored = T;
    using Data = T;
    static constexpr VARTYPE kVarType = Vt;
    static constexpr ULONGLONG kStreamSize = sizeof(T);

    static HRESULT CopyOut(const T& v, T* out) {
        *out = v;
        return S_OK;
    }
    static HRESULT Assign(T* to, const T& from) { return CopyOut(from, to); }
    static HRESULT ToVariant(const T& v, Variant* out) {
        *out = NumericPolicy<T>::Make(v);
        return S_OK;
    }
    static HRESULT Write(IStream* stream, const T& v) { return com::WriteLittleEndian(stream, v); }
    // The value of a VARIANT converted to T (SetVarData); out untouched on failure.
    static HRESULT FromVariant(const Variant& in, T* out) {
        Variant v;
        HRESULT hr = Variant::ChangeType(&v, in, 0, Vt);
        if (FAILED(hr))
            return hr;
        *out = NumericPolicy<T>::Get(v);
        return S_OK;
    }
};

template <>
struct NumericPolicy<BYTE> : NumericPolicyBase<BYTE, VT_UI1> {
    static Variant Make(BYTE v) { return Variant::UI1(v); }
    static BYTE Get(const Variant& v) { return v.bVal(); }
};
template <>
struct NumericPolicy<SHORT> : NumericPolicyBase<SHORT, VT_I2> {
    static Variant Make(SHORT v) { return Variant::I2(v); }
    static SHORT Get(const Variant& v) { return v.iVal(); }
};
template <>
struct NumericPolicy<LONG> : NumericPolicyBase<LONG, VT_I4> {
    static Variant Make(LONG v) { return Variant::I4(v); }
    static LONG Get(const Variant& v) { return v.lVal(); }
};
template <>
struct NumericPolicy<double> : NumericPolicyBase<double, VT_R8> {
    static Variant Make(double v) { return Variant::R8(v); }
    static double Get(const Variant& v) { return v.dblVal(); }
};

// Objects: a counted reference per event (null allowed).
struct UnknownPolicy {
    using Stored = ComPtr<IUnknown>;
    using Data = IUnknown*;
    static constexpr ULONGLONG kStreamSize = 0;  // depends on the objects

    static HRESULT CopyOut(const Stored& v, IUnknown** out) { return v.CopyTo(out); }
    static HRESULT Assign(Stored* to, const Stored& from) {
        *to = from;
        return S_OK;
    }
    static HRESULT ToVariant(const Stored& v, Variant* out) {
        *out = Variant(v.Get());
        return S_OK;
    }
    // The object in the variant stream form (its class id and data), never pointer bits.
    static HRESULT Write(IStream* stream, const Stored& v) {
        return WriteVariantToStream(stream, Variant(v.Get()));
    }
};

// Any value: an owned copy per event.
struct VariantPolicy {
    using Stored = Variant;
    using Data = Variant;
    static constexpr ULONGLONG kStreamSize = 0;

    static HRESULT CopyOut(const Variant& v, Variant* out) { return out->Copy(v); }
    static HRESULT Assign(Variant* to, const Variant& from) { return to->Copy(from); }
    static HRESULT ToVariant(const Variant& v, Variant* out) { return out->Copy(v); }
    static HRESULT Write(IStream* stream, const Variant& v) {
        return WriteVariantToStream(stream, v);
    }
};

}  // namespace vora::store
