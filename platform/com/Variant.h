#pragma once
// A tagged value in place of the platform's VARIANT: the type (vt) and the value of that
// type. Copying follows the platform's copy rules: a string is duplicated, an object gets a
// new reference, a by-reference value is copied as the reference itself (CopyInd follows
// it). Arrays, records and decimals cannot be held; asking for them gives DISP_E_BADVARTYPE.
//
// In-parameters are `const Variant&`, out-parameters `Variant*` (assigning to it clears the
// old value first, as the platform's callees do).
#include <cstdint>
#include <string_view>

#include "platform/base/Export.h"
#include "platform/com/Bstr.h"
#include "platform/com/Unknown.h"

using VARTYPE = uint16_t;

constexpr VARTYPE VT_EMPTY = 0;
constexpr VARTYPE VT_NULL = 1;
constexpr VARTYPE VT_I2 = 2;
constexpr VARTYPE VT_I4 = 3;
constexpr VARTYPE VT_R4 = 4;
constexpr VARTYPE VT_R8 = 5;
constexpr VARTYPE VT_CY = 6;
constexpr VARTYPE VT_DATE = 7;
constexpr VARTYPE VT_BSTR = 8;
constexpr VARTYPE VT_DISPATCH = 9;
constexpr VARTYPE VT_ERROR = 10;
constexpr VARTYPE VT_BOOL = 11;
constexpr VARTYPE VT_VARIANT = 12;  // only as VT_BYREF | VT_VARIANT
constexpr VARTYPE VT_UNKNOWN = 13;
constexpr VARTYPE VT_DECIMAL = 14;  // never held
constexpr VARTYPE VT_I1 = 16;
constexpr VARTYPE VT_UI1 = 17;
constexpr VARTYPE VT_UI2 = 18;
constexpr VARTYPE VT_UI4 = 19;
constexpr VARTYPE VT_I8 = 20;
constexpr VARTYPE VT_UI8 = 21;
constexpr VARTYPE VT_INT = 22;
constexpr VARTYPE VT_UINT = 23;
constexpr VARTYPE VT_ARRAY = 0x2000;  // never held
constexpr VARTYPE VT_BYREF = 0x4000;
constexpr VARTYPE VT_TYPEMASK = 0x0FFF;

// VariantChangeType flags.
constexpr uint16_t VARIANT_NOVALUEPROP = 0x01;  // objects do not give their default value
constexpr uint16_t VARIANT_ALPHABOOL = 0x02;    // VT_BOOL to text as "True" / "False"

// Currency: the amount times 10000.
struct CY {
    LONGLONG int64 = 0;
    friend bool operator==(const CY&, const CY&) = default;
};

class VORA_EXPORT Variant {
  public:
    Variant() noexcept {}  // VT_EMPTY
    Variant(const Variant& other);
    Variant(Variant&& other) noexcept;
    Variant& operator=(const Variant& other);
    Variant& operator=(Variant&& other) noexcept;
    ~Variant() { Clear(); }

    // The common forms.
    explicit Variant(LONG v) noexcept : vt_(VT_I4) { v_.lVal = v; }
    explicit Variant(double v) noexcept : vt_(VT_R8) { v_.dblVal = v; }
    explicit Variant(Bstr s) noexcept : vt_(VT_BSTR), str_(std::move(s)) {}
    explicit Variant(std::string s) : Variant(Bstr(std::move(s))) {}
    explicit Variant(std::string_view s) : Variant(Bstr(s)) {}
    explicit Variant(const char* s) : Variant(Bstr(s)) {}
    explicit Variant(IUnknown* p) noexcept;   // VT_UNKNOWN, adds a reference (null allowed)
    explicit Variant(IDispatch* p) noexcept;  // VT_DISPATCH, adds a reference (null allowed)
    Variant(bool) = delete;                   // ambiguous between VT_BOOL and VT_I4: use Bool()

    static Variant Null();
    static Variant I1(int8_t v);
    static Variant UI1(uint8_t v);
    static Variant I2(SHORT v);
    static Variant UI2(USHORT v);
    static Variant I4(LONG v) { return Variant(v); }
    static Variant UI4(ULONG v);
    static Variant Int(INT v);
    static Variant UInt(UINT v);
    static Variant I8(LONGLONG v);
    static Variant UI8(ULONGLONG v);
    static Variant R4(float v);
    static Variant R8(double v) { return Variant(v); }
    static Variant Cy(CY v);
    static Variant Date(DATE v);
    static Variant Bool(bool v);             // VARIANT_TRUE (-1) or VARIANT_FALSE
    static Variant BoolRaw(VARIANT_BOOL v);  // any stored value, as a caller may send it
    static Variant Error(SCODE v);
    // VT_BYREF | vt pointing at storage of the base type vt: LONG* for VT_I4, Bstr* for
    // VT_BSTR, IUnknown** for VT_UNKNOWN, Variant* for VT_VARIANT, and so on. The storage
    // stays the caller's. Throws std::invalid_argument for a type that cannot be held.
    static Variant ByRef(VARTYPE vt, void* p);

    VARTYPE vt() const { return vt_; }
    bool IsByRef() const { return (vt_ & VT_BYREF) != 0; }
    // True for the types a Variant can hold (with or without VT_BYREF).
    static bool IsSupportedType(VARTYPE vt);

    // The value of the held type; reading another type's accessor gives meaningless bits.
    int8_t cVal() const { return v_.cVal; }
    uint8_t bVal() const { return v_.bVal; }
    SHORT iVal() const { return v_.iVal; }
    USHORT uiVal() const { return v_.uiVal; }
    LONG lVal() const { return v_.lVal; }
    ULONG ulVal() const { return v_.ulVal; }
    INT intVal() const { return v_.lVal; }
    UINT uintVal() const { return v_.ulVal; }
    LONGLONG llVal() const { return v_.llVal; }
    ULONGLONG ullVal() const { return v_.ullVal; }
    float fltVal() const { return v_.fltVal; }
    double dblVal() const { return v_.dblVal; }
    CY cyVal() const { return CY{v_.llVal}; }
    DATE date() const { return v_.dblVal; }
    VARIANT_BOOL boolVal() const { return v_.iVal; }
    SCODE scode() const { return v_.lVal; }
    const Bstr& bstrVal() const { return str_; }
    IUnknown* punkVal() const { return v_.punkVal; }
    IDispatch* pdispVal() const { return v_.pdispVal; }
    void* byref() const { return v_.byref; }

    // Back to VT_EMPTY, releasing an object and dropping a string.
    void Clear() noexcept;
    // VariantCopy: this becomes a copy of src (by-reference values stay references).
    // DISP_E_BADVARTYPE for a type that cannot be held; this is then VT_EMPTY.
    HRESULT Copy(const Variant& src);
    // VariantCopyInd: like Copy, but a by-reference value is replaced by a copy of what it
    // points at. E_INVALIDARG for a by-reference variant that points at another by-reference
    // value.
    HRESULT CopyInd(const Variant& src);
    // VariantChangeType: converts src to type vt into dest (dest may be &src). On failure dest
    // is left as it was. Results: S_OK; DISP_E_TYPEMISMATCH when the value has no meaning as
    // vt (text that is no number, VT_NULL to anything else, an object without a default
    // value); DISP_E_OVERFLOW when it does not fit; DISP_E_BADVARTYPE for a target that cannot
    // be held (arrays, by-reference targets, unknown types).
    static HRESULT ChangeType(Variant* dest, const Variant& src, uint16_t flags, VARTYPE vt);
    // Converts in place.
    HRESULT ChangeType(VARTYPE vt, uint16_t flags = 0) {
        return ChangeType(this, *this, flags, vt);
    }

    void Swap(Variant& other) noexcept;

    // Same type and same value (strings by text, objects by pointer, by-reference values by
    // address).
    friend VORA_EXPORT bool operator==(const Variant& a, const Variant& b);

  private:
    union Value {
        int8_t cVal;
        uint8_t bVal;
        SHORT iVal;
        USHORT uiVal;
        LONG lVal;
        ULONG ulVal;
        LONGLONG llVal;
        ULONGLONG ullVal;
        float fltVal;
        double dblVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        void* byref;
    };
    static Value Zero() {
        Value v;
        v.ullVal = 0;
        return v;
    }

    VARTYPE vt_ = VT_EMPTY;
    Value v_ = Zero();
    Bstr str_;  // the value of VT_BSTR; null otherwise
};

// The platform's function forms, for code that reads better with them.
inline HRESULT VariantClear(Variant* v) {
    if (!v)
        return E_INVALIDARG;
    v->Clear();
    return S_OK;
}
inline HRESULT VariantCopy(Variant* dest, const Variant* src) {
    if (!dest || !src)
        return E_INVALIDARG;
    return dest->Copy(*src);
}
inline HRESULT VariantCopyInd(Variant* dest, const Variant* src) {
    if (!dest || !src)
        return E_INVALIDARG;
    return dest->CopyInd(*src);
}
inline HRESULT VariantChangeType(Variant* dest, const Variant* src, uint16_t flags, VARTYPE vt) {
    if (!dest || !src)
        return E_INVALIDARG;
    return Variant::ChangeType(dest, *src, flags, vt);
}
