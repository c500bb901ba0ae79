/*
 * Converts between FILETIME tick counts from 1601 and SYSTEMTIME fields. Both directions go
 * through seconds since 1970, using the calendar helpers, and kEpochOffsetSeconds shifts between
 * the two origins. The part below a second is carried separately as milliseconds.
 */
#include "platform/time/FileTime.h"

#include "platform/time/Calendar.h"

using namespace vora::datetime;

namespace {

constexpr int64_t kMinYear = 1601;
constexpr int64_t kMaxYear = 30827;
// Seconds from 1601-01-01 to 1970-01-01.
constexpr int64_t kEpochOffsetSeconds =
    -calendar::DaysFromCivil(1601, 1, 1) * calendar::kSecondsPerDay;
// Tick counts from 2^63 up are rejected, which keeps them within the range of int64_t.
constexpr uint64_t kFirstInvalidTicks = uint64_t(1) << 63;

}  // namespace

bool FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* systemTime) {
    if (!fileTime || !systemTime)
        return false;
    const uint64_t ticks = FileTimeToTicks(*fileTime);
    if (ticks >= kFirstInvalidTicks)
        return false;
    // Whole seconds are taken first; the remainder becomes milliseconds below, with finer ticks
    // dropped.
    const int64_t seconds = static_cast<int64_t>(ticks / kTicksPerSecond) - kEpochOffsetSeconds;
    const auto ms = static_cast<WORD>(ticks % kTicksPerSecond / kTicksPerMillisecond);
    // Every value below 2^63 lies in 1601..30828; the platform converts them all.
    SYSTEMTIME st;
    // The year limit is kMaxYear + 1 so values running into 30828 are accepted. The result goes to
    // a local so *systemTime stays untouched on failure.
    if (!calendar::SystemTimeFromSeconds(seconds, ms, kMinYear, kMaxYear + 1, &st))
        return false;
    *systemTime = st;
    return true;
}

bool SystemTimeToFileTime(const SYSTEMTIME* systemTime, FILETIME* fileTime) {
    if (!systemTime || !fileTime)
        return false;
    const SYSTEMTIME& st = *systemTime;
    // The reverse direction accepts years only up to kMaxYear and rejects fields that name no real
    // day or time.
    if (st.wYear < kMinYear || st.wYear > kMaxYear || !calendar::IsValidDayAndTime(st) ||
        st.wMilliseconds >= 1000)
        return false;
    // Adding the offset makes the count start at 1601, so valid input is never negative before the
    // unsigned cast.
    const int64_t seconds = calendar::SecondsFromSystemTime(st) + kEpochOffsetSeconds;
    *fileTime = FileTimeFromTicks(static_cast<uint64_t>(seconds) * kTicksPerSecond +
                                  st.wMilliseconds * kTicksPerMillisecond);
    return true;
}
