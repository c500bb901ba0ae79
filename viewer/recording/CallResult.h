#pragma once
#include "platform/base/HResult.h"

// A call that succeeded without handing out what it was asked for fails with E_POINTER. The
// holder is taken by reference, so it is read after the call has filled it:
// `NotNull(view->get_Configuration(&configuration), configuration)`.
template <class Holder>
HRESULT NotNull(HRESULT hr, const Holder& got) {
    return SUCCEEDED(hr) && !got ? E_POINTER : hr;
}
