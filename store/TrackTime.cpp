#include "store/TrackTime.h"

#include "platform/time/RecordingTime.h"

namespace vora::store {

HRESULT AbsoluteTrackTime(DATE start, LONG t, VARIANT_BOOL bLocal, DATE* out) {
    if (!out)
        return E_POINTER;
    DATE result = 0;
    // Only VARIANT_TRUE asks for local time; 1 and every other value keep UTC.
    if (!vora::datetime::AbsoluteTime(start, t, bLocal == VARIANT_TRUE, &result))
        return E_INVALIDARG;
    *out = result;
    return S_OK;
}

HRESULT LocalTrackTime(DATE start, DATE* out) {
    if (!out)
        return E_POINTER;
    DATE result = 0;
    if (!vora::datetime::UtcDateToLocalDate(start, &result))
        return E_INVALIDARG;
    *out = result;
    return S_OK;
}

}  // namespace vora::store
