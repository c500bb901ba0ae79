/*
 * Chains the calendar conversions into recording-time operations. A DATE reaches FILETIME ticks
 * through a SYSTEMTIME; adding time and shifting to local happen on ticks; the result goes back to
 * a DATE the same way. Each step writes to a local, so the caller's output changes only when every
 * step succeeds.
 */
#include "platform/time/RecordingTime.h"

#include "platform/time/FileTime.h"
#include "platform/time/LocalTime.h"
#include "platform/time/OleDate.h"

namespace vora::datetime {

namespace {

bool ToLocalIf(bool local, FILETIME* ft) {
    // Without local this returns true and leaves ft unchanged; with it, ft is both the input and
    // the output of the shift.
    return !local || FileTimeToLocalFileTime(ft, ft);
}

}  // namespace

bool DateToFileTime(DATE date, FILETIME* fileTime) {
    SYSTEMTIME st;
    FILETIME ft;
    if (!fileTime || !VariantTimeToSystemTime(date, &st) || !SystemTimeToFileTime(&st, &ft))
        return false;
    *fileTime = ft;
    return true;
}

bool FileTimeToDate(const FILETIME& fileTime, DATE* date) {
    SYSTEMTIME st;
    return FileTimeToSystemTime(&fileTime, &st) && SystemTimeToVariantTime(&st, date);
}

bool LocalFileTimeToUtcDate(const FILETIME& local, DATE* utc) {
    FILETIME ft;
    return LocalFileTimeToFileTime(&local, &ft) && FileTimeToDate(ft, utc);
}

bool UtcDateToLocalDate(DATE utc, DATE* local) {
    return AbsoluteTime(utc, 0, true, local);
}

bool AbsoluteTime(DATE start, int64_t milliseconds, bool local, DATE* result) {
    FILETIME ft;
    if (!result || !DateToFileTime(start, &ft) || !ToLocalIf(local, &ft))
        return false;
    // |milliseconds| * 10000 stays far inside 64 bits for any offset a 32-bit recording
    // time gives; larger values are refused rather than wrapped.
    constexpr int64_t kMaxMilliseconds = INT64_MAX / int64_t(kTicksPerMillisecond);
    if (milliseconds > kMaxMilliseconds || milliseconds < -kMaxMilliseconds)
        return false;
    // DateToFileTime gives years 100..9999 and Shift stays below 2^63, so the cast keeps ticks
    // non-negative.
    const auto ticks = static_cast<int64_t>(FileTimeToTicks(ft));
    const int64_t delta = milliseconds * int64_t(kTicksPerMillisecond);
    // Example: 08:00 UTC at +120 minutes is 10:00 local; 90000 ms adds 900000000 ticks, giving
    // 10:01:30.
    if ((delta < 0 && ticks < -delta) || (delta > 0 && ticks > INT64_MAX - delta))
        return false;
    return FileTimeToDate(FileTimeFromTicks(static_cast<uint64_t>(ticks + delta)), result);
}

bool DateToMilliseconds(DATE utc, bool local, int64_t* milliseconds) {
    FILETIME ft;
    if (!milliseconds || !DateToFileTime(utc, &ft) || !ToLocalIf(local, &ft))
        return false;
    *milliseconds = static_cast<int64_t>(FileTimeToTicks(ft) / kTicksPerMillisecond);
    return true;
}

}  // namespace vora::datetime
