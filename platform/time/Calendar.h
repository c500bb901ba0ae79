#pragma once
// Proleptic Gregorian day arithmetic shared by the DATE and FILETIME conversions.
#include <cstdint>

#include "platform/time/SystemTime.h"

namespace vora::datetime::calendar {

// Days since 1970-01-01 of a civil date (any year; month 1..12, day 1..31).
constexpr int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct CivilDate {
    int64_t year;
    unsigned month;
    unsigned day;
};

constexpr CivilDate CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

constexpr bool IsLeapYear(int64_t y) {
    return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}

constexpr unsigned DaysInMonth(int64_t y, unsigned m) {
    constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

constexpr int64_t kSecondsPerDay = 86400;

// Fields of `st` other than the year and milliseconds name a real day and time.
constexpr bool IsValidDayAndTime(const SYSTEMTIME& st) {
    return st.wMonth >= 1 && st.wMonth <= 12 && st.wDay >= 1 &&
           st.wDay <= DaysInMonth(st.wYear, st.wMonth) && st.wHour < 24 && st.wMinute < 60 &&
           st.wSecond < 60;
}

// Seconds since 1970-01-01 00:00:00 of the calendar fields, milliseconds ignored.
constexpr int64_t SecondsFromSystemTime(const SYSTEMTIME& st) {
    return DaysFromCivil(st.wYear, st.wMonth, st.wDay) * kSecondsPerDay + st.wHour * 3600 +
           st.wMinute * 60 + st.wSecond;
}

// The calendar fields of a count of seconds since 1970-01-01, with milliseconds;
// false when the year falls outside [minYear, maxYear].
constexpr bool SystemTimeFromSeconds(int64_t seconds, WORD milliseconds, int64_t minYear,
                                     int64_t maxYear, SYSTEMTIME* st) {
    int64_t days = seconds / kSecondsPerDay;
    int64_t secondOfDay = seconds % kSecondsPerDay;
    if (secondOfDay < 0) {
        secondOfDay += kSecondsPerDay;
        --days;
    }
    const CivilDate civil = CivilFromDays(days);
    if (civil.year < minYear || civil.year > maxYear)
        return false;
    st->wYear = static_cast<WORD>(civil.year);
    st->wMonth = static_cast<WORD>(civil.month);
    st->wDay = static_cast<WORD>(civil.day);
    // 1970-01-01 was a Thursday (4).
    st->wDayOfWeek = static_cast<WORD>(((days % 7) + 7 + 4) % 7);
    st->wHour = static_cast<WORD>(secondOfDay / 3600);
    st->wMinute = static_cast<WORD>(secondOfDay / 60 % 60);
    st->wSecond = static_cast<WORD>(secondOfDay % 60);
    st->wMilliseconds = milliseconds;
    return true;
}

}  // namespace vora::datetime::calendar
