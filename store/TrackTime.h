#pragma once
// The time conversions every track offers: its start plus an event time, in UTC or local
// time. A result outside the DATE range is E_INVALIDARG with the output untouched.
#include "platform/base/HResult.h"

namespace vora::store {

HRESULT AbsoluteTrackTime(DATE start, LONG t, VARIANT_BOOL bLocal, DATE* out);
HRESULT LocalTrackTime(DATE start, DATE* out);

}  // namespace vora::store
