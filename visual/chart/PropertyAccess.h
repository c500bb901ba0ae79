#pragma once
// The plain property accessors of the display classes: a getter checks its out-pointer and
// copies the field; a setter stores the value; flags are true only for VARIANT_TRUE.
#include "platform/base/HResult.h"
#include "platform/base/WinTypes.h"

namespace vora::visual {

template <class T>
HRESULT GetProperty(const T& field, T* out) {
    if (!out)
        return E_POINTER;
    *out = field;
    return S_OK;
}

template <class T>
HRESULT PutProperty(T& field, const T& value) {
    field = value;
    return S_OK;
}

inline HRESULT GetFlag(bool flag, VARIANT_BOOL* out) {
    return GetProperty<VARIANT_BOOL>(flag ? VARIANT_TRUE : VARIANT_FALSE, out);
}

inline HRESULT PutFlag(bool& flag, VARIANT_BOOL value) {
    flag = value == VARIANT_TRUE;
    return S_OK;
}

}  // namespace vora::visual
