#pragma once
// Conversions between the scalar Variant types (numbers, currency, dates, booleans, text),
// as pure functions over a reduced form of the source value.
#include "platform/com/Variant.h"

namespace vora::com::detail {

// A source value reduced to one of a few kinds.
struct ScalarValue {
    enum Kind { kEmpty, kSigned, kUnsigned, kReal, kCurrency, kBool, kText } kind = kEmpty;
    LONGLONG i = 0;   // kSigned, kCurrency (x 10000), kBool (the stored short)
    ULONGLONG u = 0;  // kUnsigned
    double r = 0;     // kReal (also DATE)
    Bstr text;        // kText
};

// The reduced form of a value of a scalar type; false for VT_NULL, VT_ERROR, objects and
// by-reference values.
bool ScalarOf(const Variant& src, ScalarValue* v);

// Converts v (reduced from a value of type srcVt) to the scalar type vt.
HRESULT ConvertScalar(const ScalarValue& v, VARTYPE srcVt, uint16_t flags, VARTYPE vt,
                      Variant* out);

}  // namespace vora::com::detail
