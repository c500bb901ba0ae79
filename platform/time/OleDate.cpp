#include "platform/time/OleDate.h"

#include <cmath>

#include "platform/time/Calendar.h"

using namespace vora::datetime;

namespace {

constexpr int64_t kMinYear = 100;
constexpr int64_t kMaxYear = 9999;
constexpr int64_t kEpochDays = calendar::DaysFromCivil(1899, 12, 30);
// The whole-day parts of the valid range: 0100-01-01 and 9999-12-31.
constexpr double kMinDay = double(calendar::DaysFromCivil(kMinYear, 1, 1) - kEpochDays);
constexpr double kMaxDay = double(calendar::DaysFromCivil(kMaxYear, 12, 31) - kEpochDays);

}  // namespace

bool VariantTimeToSystemTime(DATE date, SYSTEMTIME* systemTime) {
    if (!systemTime || !std::isfinite(date))
        return false;
    if (date <= kMinDay - 1.0 || date >= kMaxDay + 1.0)
        return false;
    // The whole part names the day, the fraction (sign dropped) the time of day. Rounding
    // the time alone keeps sub-second precision even for dates far from the epoch; a
    // time that rounds up to 24:00 carries into the next calendar day.
    const double day = std::trunc(date);
    const auto secondOfDay =
        static_cast<int64_t>(std::llround(std::fabs(date - day) * calendar::kSecondsPerDay));
    const int64_t seconds =
        (static_cast<int64_t>(day) + kEpochDays) * calendar::kSecondsPerDay + secondOfDay;
    SYSTEMTIME st;
    if (!calendar::SystemTimeFromSeconds(seconds, 0, kMinYear, kMaxYear, &st))
        return false;
    *systemTime = st;
    return true;
}

bool SystemTimeToVariantTime(const SYSTEMTIME* systemTime, DATE* date) {
    if (!systemTime || !date)
        return false;
    const SYSTEMTIME& st = *systemTime;
    if (st.wYear < kMinYear || st.wYear > kMaxYear || !calendar::IsValidDayAndTime(st))
        return false;
    const int64_t day = calendar::DaysFromCivil(st.wYear, st.wMonth, st.wDay) - kEpochDays;
    const double time =
        double(st.wHour * 3600 + st.wMinute * 60 + st.wSecond) / double(calendar::kSecondsPerDay);
    *date = day >= 0 ? double(day) + time : double(day) - time;
    return true;
}
