/*
 * Implements the Variant value type: which tags it may hold, construction for each tag, copy and
 * move, clearing, the two copy operations and equality. Every value lives in the union v_ except a
 * string, which lives in str_, and the tag vt_ says which union member means anything. Copy
 * construction and copy assignment both go through Copy, which builds the new value aside and
 * swaps it in. Moves swap all three fields. Clear releases a held object and resets the tag, the
 * union and the string.
 */
#include "platform/com/Variant.h"

#include <cstring>
#include <stdexcept>

namespace {

// Only base tags without flags pass; VT_VARIANT, VT_DECIMAL and anything carrying VT_ARRAY fall to
// the default and are refused.
bool IsSupportedBaseType(VARTYPE base) {
    switch (base) {
        case VT_EMPTY:
        case VT_NULL:
        case VT_I1:
        case VT_UI1:
        case VT_I2:
        case VT_UI2:
        case VT_I4:
        case VT_UI4:
        case VT_INT:
        case VT_UINT:
        case VT_I8:
        case VT_UI8:
        case VT_R4:
        case VT_R8:
        case VT_CY:
        case VT_DATE:
        case VT_BOOL:
        case VT_ERROR:
        case VT_BSTR:
        case VT_UNKNOWN:
        case VT_DISPATCH:
            return true;
        default:
            return false;
    }
}

}  // namespace

bool Variant::IsSupportedType(VARTYPE vt) {
    // The base tag decides: VT_BYREF | VT_I4 passes because VT_I4 is held, VT_BYREF | VT_NULL is
    // refused, and VT_BYREF | VT_VARIANT passes though a bare VT_VARIANT does not.
    if (vt & VT_BYREF) {
        VARTYPE base = vt & ~VT_BYREF;
        // A reference to nothing has no meaning; a reference to a Variant does.
        return base == VT_VARIANT ||
               (IsSupportedBaseType(base) && base != VT_EMPTY && base != VT_NULL);
    }
    return IsSupportedBaseType(vt);
}

// The Variant owns the reference it adds, and Clear drops it; a null pointer is kept as a
// VT_UNKNOWN holding null.
Variant::Variant(IUnknown* p) noexcept : vt_(VT_UNKNOWN) {
    v_.punkVal = p;
    if (p)
        p->AddRef();
}

Variant::Variant(IDispatch* p) noexcept : vt_(VT_DISPATCH) {
    v_.pdispVal = p;
    if (p)
        p->AddRef();
}

Variant::Variant(const Variant& other) {
    Copy(other);
}

// The member initialisers make this VT_EMPTY first, so after the swap other is VT_EMPTY.
Variant::Variant(Variant&& other) noexcept {
    Swap(other);
}

// Copy-and-swap: the temporary makes the copy, then takes the old value and clears it in its
// destructor.
Variant& Variant::operator=(const Variant& other) {
    if (this != &other)
        Variant(other).Swap(*this);
    return *this;
}

// Clearing first releases what this held before taking over other's value; other ends VT_EMPTY.
Variant& Variant::operator=(Variant&& other) noexcept {
    if (this != &other) {
        Clear();
        Swap(other);
    }
    return *this;
}

void Variant::Swap(Variant& other) noexcept {
    std::swap(vt_, other.vt_);
    std::swap(v_, other.v_);
    std::swap(str_, other.str_);
}

// Each factory writes one union member over Zero(), so bytes beyond a narrow member stay zero;
// VT_INT shares lVal and VT_UINT shares ulVal.
#define VORA_VARIANT_FACTORY(Name, Type, VT, member) \
    Variant Variant::Name(Type v) {                  \
        Variant r;                                   \
        r.vt_ = VT;                                  \
        r.v_.member = v;                             \
        return r;                                    \
    }
VORA_VARIANT_FACTORY(I1, int8_t, VT_I1, cVal)
VORA_VARIANT_FACTORY(UI1, uint8_t, VT_UI1, bVal)
VORA_VARIANT_FACTORY(I2, SHORT, VT_I2, iVal)
VORA_VARIANT_FACTORY(UI2, USHORT, VT_UI2, uiVal)
VORA_VARIANT_FACTORY(UI4, ULONG, VT_UI4, ulVal)
VORA_VARIANT_FACTORY(Int, INT, VT_INT, lVal)
VORA_VARIANT_FACTORY(UInt, UINT, VT_UINT, ulVal)
VORA_VARIANT_FACTORY(I8, LONGLONG, VT_I8, llVal)
VORA_VARIANT_FACTORY(UI8, ULONGLONG, VT_UI8, ullVal)
VORA_VARIANT_FACTORY(R4, float, VT_R4, fltVal)
VORA_VARIANT_FACTORY(Date, DATE, VT_DATE, dblVal)
VORA_VARIANT_FACTORY(BoolRaw, VARIANT_BOOL, VT_BOOL, iVal)
VORA_VARIANT_FACTORY(Error, SCODE, VT_ERROR, lVal)
#undef VORA_VARIANT_FACTORY

Variant Variant::Null() {
    Variant r;
    r.vt_ = VT_NULL;
    return r;
}

// The raw count of ten-thousandths goes into llVal, e.g. 1.5 is stored as 15000.
Variant Variant::Cy(CY v) {
    Variant r;
    r.vt_ = VT_CY;
    r.v_.llVal = v.int64;
    return r;
}

// True is stored as -1, not 1; any other stored value arrives only through BoolRaw.
Variant Variant::Bool(bool v) {
    return BoolRaw(v ? VARIANT_TRUE : VARIANT_FALSE);
}

// vt is given without VT_BYREF, so VT_VARIANT is accepted while VT_EMPTY and VT_NULL throw. The
// pointer is stored, never read or owned.
Variant Variant::ByRef(VARTYPE vt, void* p) {
    if ((vt & VT_BYREF) || !IsSupportedType(vt | VT_BYREF)) {
        throw std::invalid_argument("Variant::ByRef: a type that a Variant cannot refer to");
    }
    Variant r;
    r.vt_ = vt | VT_BYREF;
    r.v_.byref = p;
    return r;
}

void Variant::Clear() noexcept {
    if (vt_ == VT_UNKNOWN || vt_ == VT_DISPATCH) {
        // Through the base pointer: an IDispatch* is stored as such, and Release is the same
        // virtual on both.
        IUnknown* p = vt_ == VT_UNKNOWN ? v_.punkVal : v_.pdispVal;
        vt_ = VT_EMPTY;
        v_ = Zero();
        if (p)
            p->Release();  // last: the object's destructor may look at this Variant
    } else {
        vt_ = VT_EMPTY;
        v_ = Zero();
    }
    // str_ is null unless the tag was VT_BSTR, so resetting it for every tag is harmless.
    str_.Reset();
}

HRESULT Variant::Copy(const Variant& src) {
    if (this == &src)
        return S_OK;
    if (!IsSupportedType(src.vt_)) {
        Clear();
        return DISP_E_BADVARTYPE;
    }
    // The full copy, its new object reference included, is made before Clear releases anything
    // this held.
    Variant copy;
    copy.vt_ = src.vt_;
    // For a by-reference tag only the pointer is copied, so both Variants then refer to the
    // caller's storage.
    copy.v_ = src.v_;
    if (src.vt_ == VT_BSTR)
        copy.str_ = src.str_;
    if ((src.vt_ == VT_UNKNOWN && src.v_.punkVal) || (src.vt_ == VT_DISPATCH && src.v_.pdispVal)) {
        (src.vt_ == VT_UNKNOWN ? src.v_.punkVal : src.v_.pdispVal)->AddRef();
    }
    Clear();
    Swap(copy);
    return S_OK;
}

HRESULT Variant::CopyInd(const Variant& src) {
    if (!src.IsByRef())
        return Copy(src);
    if (!IsSupportedType(src.vt_)) {
        Clear();
        return DISP_E_BADVARTYPE;
    }
    const VARTYPE base = src.vt_ & ~VT_BYREF;
    void* p = src.v_.byref;
    // Returns before Clear, so this is unchanged.
    if (!p)
        return E_POINTER;
    Variant copy;
    switch (base) {
        // The inner Variant keeps its own tag; a reference to another reference is refused rather
        // than followed.
        case VT_VARIANT: {
            const Variant& inner = *static_cast<const Variant*>(p);
            if (inner.IsByRef())
                return E_INVALIDARG;
            HRESULT hr = copy.Copy(inner);
            if (FAILED(hr))
                return hr;
            break;
        }
        case VT_BSTR:
            // The string and object cases go through the constructors, which copy the string and
            // add the object reference.
            copy = Variant(*static_cast<const Bstr*>(p));
            break;
        case VT_UNKNOWN:
            copy = Variant(*static_cast<IUnknown**>(p));
            break;
        case VT_DISPATCH:
            copy = Variant(*static_cast<IDispatch**>(p));
            break;
        // Each scalar is read by its width into the union member of that width: 1, 2, 4 or 8
        // bytes.
        case VT_I1:
        case VT_UI1:
            copy.v_.bVal = *static_cast<const uint8_t*>(p);
            break;
        case VT_I2:
        case VT_UI2:
        case VT_BOOL:
            std::memcpy(&copy.v_.iVal, p, 2);
            break;
        case VT_I4:
        case VT_UI4:
        case VT_INT:
        case VT_UINT:
        case VT_ERROR:
        case VT_R4:
            std::memcpy(&copy.v_.lVal, p, 4);
            break;
        // This leaves VT_I8, VT_UI8, VT_R8, VT_CY and VT_DATE.
        default:
            std::memcpy(&copy.v_.llVal, p, 8);
            break;  // 8-byte types
    }
    // E.g. VT_BYREF | VT_I4 becomes VT_I4; for VT_VARIANT the tag already came from the inner
    // value.
    if (base != VT_VARIANT)
        copy.vt_ = base;
    // Every failure returned earlier, leaving this unchanged except in the unsupported-type case.
    Clear();
    Swap(copy);
    return S_OK;
}

bool operator==(const Variant& a, const Variant& b) {
    if (a.vt_ != b.vt_)
        return false;
    // References compare by address: two references to equal numbers in different storage are
    // unequal.
    if (a.IsByRef())
        return a.v_.byref == b.v_.byref;
    switch (a.vt_) {
        case VT_EMPTY:
        case VT_NULL:
            return true;
        case VT_BSTR:
            // A null string and a non-null one are unequal even where their text compares equal.
            return a.str_.IsNull() == b.str_.IsNull() && a.str_ == b.str_;
        case VT_I1:
        case VT_UI1:
            return a.v_.bVal == b.v_.bVal;
        case VT_I2:
        case VT_UI2:
        case VT_BOOL:
            return a.v_.iVal == b.v_.iVal;
        case VT_R4:
            // Float equality: NaN never equals itself, and 0.0 equals -0.0.
            return a.v_.fltVal == b.v_.fltVal;
        case VT_R8:
        case VT_DATE:
            return a.v_.dblVal == b.v_.dblVal;
        case VT_I4:
        case VT_UI4:
        case VT_INT:
        case VT_UINT:
        case VT_ERROR:
            return a.v_.lVal == b.v_.lVal;
        case VT_UNKNOWN:
            return a.v_.punkVal == b.v_.punkVal;
        case VT_DISPATCH:
            return a.v_.pdispVal == b.v_.pdispVal;
        // VT_I8, VT_UI8 and VT_CY compare all 64 bits.
        default:
            return a.v_.llVal == b.v_.llVal;
    }
}
