// The platform's conversion rules: integers round half to even, values that do not fit give
// DISP_E_OVERFLOW, text that is no value of the target gives DISP_E_TYPEMISMATCH, and text
// forms never depend on the process locale.
#include "platform/com/ScalarConversion.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "platform/com/VariantText.h"
#include "platform/text/AsciiCase.h"

namespace vora::com::detail {
namespace {

using Value = ScalarValue;

// Only these ten types take the integer path in ConvertScalar; Limits treats VT_INT and VT_UINT as
// 32-bit.
constexpr bool IsIntegerType(VARTYPE vt) {
    switch (vt) {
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
            return true;
        default:
            return false;
    }
}

// Decides in IntegerFromReal whether a rounded value is range-checked through the signed 64-bit
// path.
constexpr bool IsSignedType(VARTYPE vt) {
    return vt == VT_I1 || vt == VT_I2 || vt == VT_I4 || vt == VT_INT || vt == VT_I8;
}

// Limits of an integer type, as signed and unsigned 64-bit bounds.
void Limits(VARTYPE vt, LONGLONG* lo, ULONGLONG* hi) {
    switch (vt) {
        case VT_I1:
            *lo = INT8_MIN, *hi = INT8_MAX;
            break;
        case VT_UI1:
            *lo = 0, *hi = UINT8_MAX;
            break;
        case VT_I2:
            *lo = INT16_MIN, *hi = INT16_MAX;
            break;
        case VT_UI2:
            *lo = 0, *hi = UINT16_MAX;
            break;
        case VT_I4:
        case VT_INT:
            *lo = INT32_MIN, *hi = INT32_MAX;
            break;
        case VT_UI4:
        case VT_UINT:
            *lo = 0, *hi = UINT32_MAX;
            break;
        case VT_I8:
            *lo = INT64_MIN, *hi = INT64_MAX;
            break;
        // Reached only by VT_UI8, since every caller gets its vt through the IsIntegerType check
        // in ConvertScalar.
        default:
            *lo = 0, *hi = UINT64_MAX;
            break;
    }
}

// Truncates bits to the target width. Callers range-check first, except on the VT_BOOL path, where
// VARIANT_TRUE's bits give -1 as VT_I1 and all ones as VT_UI8.
Variant MakeInteger(VARTYPE vt, ULONGLONG bits) {
    switch (vt) {
        case VT_I1:
            return Variant::I1(static_cast<int8_t>(bits));
        case VT_UI1:
            return Variant::UI1(static_cast<uint8_t>(bits));
        case VT_I2:
            return Variant::I2(static_cast<SHORT>(bits));
        case VT_UI2:
            return Variant::UI2(static_cast<USHORT>(bits));
        case VT_I4:
            return Variant::I4(static_cast<LONG>(bits));
        case VT_UI4:
            return Variant::UI4(static_cast<ULONG>(bits));
        case VT_INT:
            return Variant::Int(static_cast<INT>(bits));
        case VT_UINT:
            return Variant::UInt(static_cast<UINT>(bits));
        case VT_I8:
            return Variant::I8(static_cast<LONGLONG>(bits));
        default:
            return Variant::UI8(bits);
    }
}

HRESULT IntegerFromSigned(VARTYPE vt, LONGLONG v, Variant* out) {
    LONGLONG lo;
    ULONGLONG hi;
    Limits(vt, &lo, &hi);
    // The upper bound is checked only for positive v, where the cast to unsigned is exact. For
    // VT_UI1, v = 300 fails on hi 255 and v = -1 fails on lo 0.
    if (v < lo || (v > 0 && static_cast<ULONGLONG>(v) > hi))
        return DISP_E_OVERFLOW;
    *out = MakeInteger(vt, static_cast<ULONGLONG>(v));
    return S_OK;
}

HRESULT IntegerFromUnsigned(VARTYPE vt, ULONGLONG v, Variant* out) {
    LONGLONG lo;
    ULONGLONG hi;
    Limits(vt, &lo, &hi);
    // An unsigned source needs only the upper bound, since every lo is at most 0.
    if (v > hi)
        return DISP_E_OVERFLOW;
    *out = MakeInteger(vt, v);
    return S_OK;
}

HRESULT IntegerFromReal(VARTYPE vt, double v, Variant* out) {
    if (std::isnan(v))
        return DISP_E_OVERFLOW;
    // For example, 2.5 gives 2 and 3.5 gives 4; nearbyint follows the current floating-point
    // rounding mode.
    const double r = std::nearbyint(v);  // the default rounding: half to even
    LONGLONG lo;
    ULONGLONG hi;
    Limits(vt, &lo, &hi);
    // 2^63 and 2^64 are exact doubles; compare against them rather than the limits, which
    // are not.
    if (r < static_cast<double>(lo))
        return DISP_E_OVERFLOW;
    // Signed targets are checked through LONGLONG, and below 2^63 the cast is defined;
    // IntegerFromSigned then applies the type's own limits.
    if (IsSignedType(vt) || r < 0) {
        if (r >= 9223372036854775808.0)
            return DISP_E_OVERFLOW;
        return IntegerFromSigned(vt, static_cast<LONGLONG>(r), out);
    }
    // For example, 1e20 to VT_UI8 overflows here, before a cast that would otherwise be undefined.
    if (r >= 18446744073709551616.0)
        return DISP_E_OVERFLOW;
    return IntegerFromUnsigned(vt, static_cast<ULONGLONG>(r), out);
}

// Currency to the nearest whole number, half to even.
LONGLONG RoundCurrency(LONGLONG cy) {
    // Division truncates toward zero, so q and r share cy's sign. cy = 25000 (2.5) gives q 2 and r
    // 5000; q is even, so the result stays 2. cy = -35000 gives q -3 and r -5000; q is odd, so the
    // result becomes -4.
    LONGLONG q = cy / 10000, r = cy % 10000;
    if (r > 5000 || (r == 5000 && (q & 1)))
        ++q;
    if (r < -5000 || (r == -5000 && (q & 1)))
        --q;
    return q;
}

// Gives 0 for empty and for text, so callers deal with kText before calling it.
double RealOf(const Value& v) {
    switch (v.kind) {
        case Value::kSigned:
        case Value::kBool:
            return static_cast<double>(v.i);
        case Value::kUnsigned:
            return static_cast<double>(v.u);
        case Value::kReal:
            return v.r;
        case Value::kCurrency:
            // Currency is stored scaled by 10000, so 12345 means 1.2345.
            return static_cast<double>(v.i) / 10000.0;
        default:
            return 0;
    }
}

// Text as a number: exact for whole numbers that fit 64 bits, otherwise a double.
HRESULT NumberFromText(const Bstr& text, Value* out) {
    if (auto i = ParseInteger(text.View())) {
        out->kind = Value::kSigned;
        out->i = *i;
        return S_OK;
    }
    if (auto u = ParseUnsigned(text.View())) {
        out->kind = Value::kUnsigned;
        out->u = *u;
        return S_OK;
    }
    if (auto r = ParseReal(text.View())) {
        out->kind = Value::kReal;
        out->r = *r;
        return S_OK;
    }
    // Text that none of the three parsers accept is a type mismatch, not an overflow.
    return DISP_E_TYPEMISMATCH;
}

HRESULT ToInteger(VARTYPE vt, const Value& v, Variant* out) {
    switch (v.kind) {
        // Empty converts to 0 of the target type.
        case Value::kEmpty:
            *out = MakeInteger(vt, 0);
            return S_OK;
        case Value::kSigned:
            return IntegerFromSigned(vt, v.i, out);
        case Value::kUnsigned:
            return IntegerFromUnsigned(vt, v.u, out);
        case Value::kReal:
            return IntegerFromReal(vt, v.r, out);
        case Value::kCurrency:
            // Rounding comes before the range check: 255.5 (2555000) has q 255, which is odd, so
            // it rounds to 256 and overflows VT_UI1.
            return IntegerFromSigned(vt, RoundCurrency(v.i), out);
        case Value::kBool:
            // The stored bits, as the platform does: VARIANT_TRUE is 255 as VT_UI1.
            *out = MakeInteger(vt, static_cast<ULONGLONG>(v.i));
            return S_OK;
        case Value::kText: {
            Value n;
            // Text is first made a number and then converted by the same rules, so text parsing to
            // 300 overflows VT_UI1, while unparsable text is a mismatch.
            HRESULT hr = NumberFromText(v.text, &n);
            return FAILED(hr) ? hr : ToInteger(vt, n, out);
        }
    }
    return DISP_E_TYPEMISMATCH;
}

// Serves VT_R4, VT_R8 and VT_DATE. Text arrives here only for VT_R4 or VT_R8, because ToDate
// parses date text itself, and it is read by ParseReal without the integer step of NumberFromText.
HRESULT ToReal(VARTYPE vt, const Value& v, Variant* out) {
    double r = 0;
    if (v.kind == Value::kText) {
        auto parsed = ParseReal(v.text.View());
        if (!parsed)
            return DISP_E_TYPEMISMATCH;
        r = *parsed;
    } else {
        r = RealOf(v);
    }
    // An infinite value overflows every target, whether it came from the source or from parsed
    // text.
    if (std::isinf(r))
        return DISP_E_OVERFLOW;
    // A finite double larger in magnitude than FLT_MAX, such as 1e39, does not fit a float, so it
    // overflows instead of becoming infinity.
    if (vt == VT_R4) {
        if (std::fabs(r) > FLT_MAX)
            return DISP_E_OVERFLOW;
        *out = Variant::R4(static_cast<float>(r));
    } else if (vt == VT_R8) {
        *out = Variant::R8(r);
    } else {
        // The negated form also rejects NaN; the range is half-open, so kMaxDateExclusive itself
        // overflows.
        if (!(r >= vora::com::kMinDate && r < vora::com::kMaxDateExclusive))
            return DISP_E_OVERFLOW;
        *out = Variant::Date(r);
    }
    return S_OK;
}

// Non-text values are taken as the date's serial number and go through ToReal's range check; only
// text goes through ParseDate.
HRESULT ToDate(const Value& v, Variant* out) {
    if (v.kind != Value::kText)
        return ToReal(VT_DATE, v, out);
    auto d = ParseDate(v.text.View());
    if (!d)
        return DISP_E_TYPEMISMATCH;
    *out = Variant::Date(*d);
    return S_OK;
}

HRESULT ToCurrency(const Value& v, Variant* out) {
    constexpr LONGLONG kMax = std::numeric_limits<LONGLONG>::max();
    switch (v.kind) {
        // A value that is already currency is copied with its scaling unchanged.
        case Value::kCurrency:
            *out = Variant::Cy(CY{v.i});
            return S_OK;
        case Value::kSigned:
        case Value::kBool:
            // kMax / 10000 is the largest whole number whose scaled value fits, so the multiply
            // below cannot overflow; VARIANT_TRUE (-1) becomes -10000, which is -1.0.
            if (v.i > kMax / 10000 || v.i < -(kMax / 10000))
                return DISP_E_OVERFLOW;
            *out = Variant::Cy(CY{v.i * 10000});
            return S_OK;
        case Value::kText: {
            Value n;
            HRESULT hr = NumberFromText(v.text, &n);
            // The parsed number goes through this switch again, so text parsing to 12 takes the
            // signed case and becomes 120000.
            return FAILED(hr) ? hr : ToCurrency(n, out);
        }
        default: {
            // Unsigned, real and empty values are scaled as doubles and rounded half to even; an
            // unsigned 10^15 scales to 10^19, which is beyond the range, and overflows.
            const double scaled = std::nearbyint(RealOf(v) * 10000.0);
            // Written so that NaN fails too; 2^63 and -2^63 are exact doubles, unlike the LONGLONG
            // limits.
            if (!(scaled > -9223372036854775808.0 && scaled < 9223372036854775808.0))
                return DISP_E_OVERFLOW;
            *out = Variant::Cy(CY{static_cast<LONGLONG>(scaled)});
            return S_OK;
        }
    }
}

HRESULT ToBool(const Value& v, Variant* out) {
    if (v.kind == Value::kText) {
        // The words true and false are matched without regard to case after trimming blanks; any
        // other text must parse as a number, so text like yes is a mismatch.
        const std::string_view t = TrimBlanks(v.text.View());
        auto is = [&](std::string_view word) { return vora::text::EqualsIgnoreCaseAscii(t, word); };
        if (is("true")) {
            *out = Variant::Bool(true);
            return S_OK;
        }
        if (is("false")) {
            *out = Variant::Bool(false);
            return S_OK;
        }
        Value n;
        HRESULT hr = NumberFromText(v.text, &n);
        return FAILED(hr) ? hr : ToBool(n, out);
    }
    // Any nonzero value is true, including the smallest currency fraction 0.0001 (stored as 1);
    // empty stays false.
    bool nonzero = false;
    switch (v.kind) {
        case Value::kSigned:
        case Value::kBool:
        case Value::kCurrency:
            nonzero = v.i != 0;
            break;
        case Value::kUnsigned:
            nonzero = v.u != 0;
            break;
        case Value::kReal:
            nonzero = v.r != 0;
            break;
        default:
            break;
    }
    *out = Variant::Bool(nonzero);
    return S_OK;
}

HRESULT ToText(VARTYPE srcVt, const Value& v, uint16_t flags, Variant* out) {
    switch (v.kind) {
        // Empty becomes an empty string rather than a mismatch.
        case Value::kEmpty:
            *out = Variant(Bstr::Empty());
            return S_OK;
        case Value::kText:
            *out = Variant(v.text);
            return S_OK;
        case Value::kSigned:
            *out = Variant(std::to_string(v.i));
            return S_OK;
        case Value::kUnsigned:
            *out = Variant(std::to_string(v.u));
            return S_OK;
        // FormatCurrency receives the scaled integer, not a double.
        case Value::kCurrency:
            *out = Variant(FormatCurrency(v.i));
            return S_OK;
        case Value::kBool:
            // Without VARIANT_ALPHABOOL, the stored bits are printed, so VARIANT_TRUE gives -1.
            if (flags & VARIANT_ALPHABOOL) {
                *out = Variant(v.i ? "True" : "False");
            } else {
                *out = Variant(std::to_string(v.i));
            }
            return S_OK;
        case Value::kReal:
            // Dates and reals share kReal, so srcVt picks the form: a date is formatted as a date,
            // and a VT_R4 value gets precision 7 rather than 15. A date that FormatDate cannot
            // render gives E_INVALIDARG.
            if (srcVt == VT_DATE) {
                auto text = FormatDate(v.r);
                if (!text)
                    return E_INVALIDARG;
                *out = Variant(*text);
            } else {
                *out = Variant(FormatReal(v.r, srcVt == VT_R4 ? 7 : 15));
            }
            return S_OK;
    }
    return DISP_E_TYPEMISMATCH;
}

}  // namespace

// Flattens a Variant into one ScalarValue kind, widening every integer to 64 bits; it returns
// false for any type not listed, leaving the caller to reject it.
bool ScalarOf(const Variant& src, ScalarValue* v) {
    switch (src.vt()) {
        case VT_EMPTY:
            v->kind = ScalarValue::kEmpty;
            break;
        case VT_I1:
            v->kind = ScalarValue::kSigned, v->i = src.cVal();
            break;
        case VT_I2:
            v->kind = ScalarValue::kSigned, v->i = src.iVal();
            break;
        case VT_I4:
        case VT_INT:
            v->kind = ScalarValue::kSigned, v->i = src.lVal();
            break;
        case VT_I8:
            v->kind = ScalarValue::kSigned, v->i = src.llVal();
            break;
        case VT_UI1:
            v->kind = ScalarValue::kUnsigned, v->u = src.bVal();
            break;
        case VT_UI2:
            v->kind = ScalarValue::kUnsigned, v->u = src.uiVal();
            break;
        case VT_UI4:
        case VT_UINT:
            v->kind = ScalarValue::kUnsigned, v->u = src.ulVal();
            break;
        case VT_UI8:
            v->kind = ScalarValue::kUnsigned, v->u = src.ullVal();
            break;
        case VT_R4:
            v->kind = ScalarValue::kReal, v->r = src.fltVal();
            break;
        // VT_DATE is read as its double serial value; the caller keeps srcVt to tell it from VT_R8
        // when formatting text.
        case VT_R8:
        case VT_DATE:
            v->kind = ScalarValue::kReal, v->r = src.dblVal();
            break;
        case VT_CY:
            v->kind = ScalarValue::kCurrency, v->i = src.cyVal().int64;
            break;
        case VT_BOOL:
            // VT_BOOL keeps its signed value, so VARIANT_TRUE is -1 in v->i.
            v->kind = ScalarValue::kBool, v->i = src.boolVal();
            break;
        case VT_BSTR:
            v->kind = ScalarValue::kText, v->text = src.bstrVal();
            break;
        default:
            return false;
    }
    return true;
}

HRESULT ConvertScalar(const ScalarValue& v, VARTYPE srcVt, uint16_t flags, VARTYPE vt,
                      Variant* out) {
    // Integer targets are dispatched first, then reals, date, currency, bool and text; srcVt
    // matters only for text output, and flags only for VARIANT_ALPHABOOL.
    if (IsIntegerType(vt))
        return ToInteger(vt, v, out);
    switch (vt) {
        case VT_R4:
        case VT_R8:
            return ToReal(vt, v, out);
        case VT_DATE:
            return ToDate(v, out);
        case VT_CY:
            return ToCurrency(v, out);
        case VT_BOOL:
            return ToBool(v, out);
        case VT_BSTR:
            return ToText(srcVt, v, flags, out);
        default:
            return DISP_E_BADVARTYPE;
    }
}

}  // namespace vora::com::detail
