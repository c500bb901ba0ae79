/*
 * Checks both calendar conversions against fixed pairs: DATE to SYSTEMTIME and back, and FILETIME
 * ticks to SYSTEMTIME and back. It also checks the rounding and carrying of the DATE conversion,
 * and that values with no counterpart are refused with the output left as it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "platform/time/FileTime.h"
#include "platform/time/OleDate.h"

using namespace vora::datetime;

// Lets gtest print a SYSTEMTIME in EXPECT_EQ failures and after <<.
static std::ostream& operator<<(std::ostream& os, const SYSTEMTIME& st) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04u-%02u-%02u %02u:%02u:%02u.%03u (dow %u)", st.wYear,
                  st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds,
                  st.wDayOfWeek);
    return os << buffer;
}

namespace {

SYSTEMTIME Cal(WORD y, WORD mo, WORD d, WORD h = 0, WORD mi = 0, WORD s = 0, WORD ms = 0) {
    SYSTEMTIME st;
    st.wYear = y;
    st.wMonth = mo;
    st.wDay = d;
    st.wHour = h;
    st.wMinute = mi;
    st.wSecond = s;
    st.wMilliseconds = ms;
    return st;
}

SYSTEMTIME ToCalendar(DATE d) {
    SYSTEMTIME st;
    EXPECT_TRUE(VariantTimeToSystemTime(d, &st)) << d;
    // Cal leaves wDayOfWeek 0 and operator== compares every field, so the weekday the conversion
    // sets is cleared first.
    st.wDayOfWeek = 0;
    return st;
}

// One second as a fraction of a day.
constexpr double kSecond = 1.0 / 86400;

}  // namespace

TEST(OleDate, ConvertsBothWaysIncludingNegativeDates) {
    struct Case {
        DATE date;
        SYSTEMTIME cal;
    } cases[] = {
        {43831.0, Cal(2020, 1, 1)},
        {0.0, Cal(1899, 12, 30)},
        {2.5, Cal(1900, 1, 1, 12)},
        {-1.0, Cal(1899, 12, 29)},
        // Negative: the fraction is the time of day counted away from zero.
        {-1.25, Cal(1899, 12, 29, 6)},
        {-2.75, Cal(1899, 12, 28, 18)},
        {60.0, Cal(1900, 2, 28)},  // 1900 is no leap year here
        {61.0, Cal(1900, 3, 1)},
        {-657434.0, Cal(100, 1, 1)},
        {2958465.0 + 86399 * kSecond, Cal(9999, 12, 31, 23, 59, 59)},
        {36585.0 + 45296 * kSecond, Cal(2000, 2, 29, 12, 34, 56)},
    };
    // The way back is compared within 1e-9 because seconds as day fractions are not exact doubles.
    // For example, -1.25 truncates to day -1 (1899-12-29), and its fraction 0.25 becomes 06:00.
    for (const Case& c : cases) {
        EXPECT_EQ(ToCalendar(c.date), c.cal) << c.date;
        DATE back = 0;
        ASSERT_TRUE(SystemTimeToVariantTime(&c.cal, &back)) << c.cal;
        EXPECT_NEAR(back, c.date, 1e-9) << c.cal;
    }
}

TEST(OleDate, RoundsToTheNearestSecondAndCarriesIntoTheNextDay) {
    struct Case {
        DATE date;
        SYSTEMTIME cal;
    } cases[] = {
        {43831.0 + 0.4 * kSecond, Cal(2020, 1, 1)},
        {43831.0 + 0.6 * kSecond, Cal(2020, 1, 1, 0, 0, 1)},
        {43831.0 - 0.3 * kSecond, Cal(2020, 1, 1)},     // 2019-12-31 23:59:59.7
        {-0.5, Cal(1899, 12, 30, 12)},                  // same as 0.5: the day part is -0
        {-1.0 - 86399.7 * kSecond, Cal(1899, 12, 30)},  // 1899-12-29 23:59:59.7
        {-657434.0 - 86399.6 * kSecond, Cal(100, 1, 2)},
    };
    // Rounding acts on the time of day alone. 43831 - 0.3 s truncates to day 43830 with 86399.7 s,
    // which rounds to 86400 and carries to 2020-01-01 00:00; the last case carries 0100-01-01 into
    // 0100-01-02 the same way.
    for (const Case& c : cases)
        EXPECT_EQ(ToCalendar(c.date), c.cal) << c.date;

    // Calendar to DATE ignores milliseconds: a round trip keeps whole seconds.
    const SYSTEMTIME withMs = Cal(2020, 1, 1, 8, 0, 0, 999);
    DATE d = 0;
    ASSERT_TRUE(SystemTimeToVariantTime(&withMs, &d));
    EXPECT_EQ(ToCalendar(d), Cal(2020, 1, 1, 8));
}

TEST(OleDate, RefusesWhatLiesOutsideTheYears100To9999) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    SYSTEMTIME untouched = Cal(1234, 5, 6);
    // -657435 and 2958466 lie one day past each end. 2958465 + 86399.6 s passes the range check
    // but rounds into year 10000, which the calendar step refuses.
    for (DATE bad :
         {-657435.0, 2958466.0, 2958465.0 + 86399.6 * kSecond, 1e300, -1e300, nan, inf, -inf}) {
        SYSTEMTIME st = untouched;
        EXPECT_FALSE(VariantTimeToSystemTime(bad, &st)) << bad;
        EXPECT_EQ(st, untouched);
    }
    // Each value breaks one rule: the year range, the month, the day of that month (1900 and 2021
    // have no 29 February), or an hour, minute or second one past its maximum.
    for (const SYSTEMTIME& bad :
         {Cal(99, 12, 31), Cal(10000, 1, 1), Cal(2020, 0, 1), Cal(2020, 13, 1), Cal(2020, 1, 0),
          Cal(2021, 2, 29), Cal(1900, 2, 29), Cal(2020, 4, 31), Cal(2020, 1, 1, 24),
          Cal(2020, 1, 1, 0, 60), Cal(2020, 1, 1, 0, 0, 60)}) {
        DATE d = 7.0;
        EXPECT_FALSE(SystemTimeToVariantTime(&bad, &d)) << bad;
        EXPECT_EQ(d, 7.0);
    }
    DATE d;
    EXPECT_FALSE(VariantTimeToSystemTime(0.0, nullptr));
    EXPECT_FALSE(SystemTimeToVariantTime(nullptr, &d));
}

TEST(FileTime, ConvertsBothWaysWithMilliseconds) {
    struct Case {
        uint64_t ticks;
        SYSTEMTIME cal;
        WORD dayOfWeek;
    } cases[] = {
        {0, Cal(1601, 1, 1), 1},                      // a Monday
        {132223104000000000ull, Cal(2020, 1, 1), 3},  // a Wednesday
        {132223104000000000ull + 37230012340ull, Cal(2020, 1, 1, 1, 2, 3, 1), 3},
        {125911584000000000ull, Cal(2000, 1, 1), 6},
        {(1ull << 63) - 1, Cal(30828, 9, 14, 2, 48, 5, 477), 4},
    };
    // The way back drops sub-millisecond ticks: 37230012340 is 1 h 2 min 3 s plus 12340 ticks,
    // read as 1 ms, with 2340 ticks lost.
    for (const Case& c : cases) {
        SYSTEMTIME st;
        ASSERT_TRUE(FileTimeToSystemTime(&(const FILETIME&)FileTimeFromTicks(c.ticks), &st));
        EXPECT_EQ(st.wDayOfWeek, c.dayOfWeek) << st;
        st.wDayOfWeek = 0;
        EXPECT_EQ(st, c.cal) << c.ticks;
        if (c.cal.wYear > 30827)
            continue;  // no way back past the platform's last year
        FILETIME ft;
        ASSERT_TRUE(SystemTimeToFileTime(&c.cal, &ft));
        EXPECT_EQ(FileTimeToTicks(ft), c.ticks - c.ticks % kTicksPerMillisecond);
    }
}

TEST(FileTime, RefusesValuesWithoutACalendarForm) {
    const FILETIME untouchedFt = FileTimeFromTicks(42);
    // Both values are at or above 2^63.
    for (uint64_t bad : {1ull << 63, ~0ull}) {
        SYSTEMTIME st = Cal(1234, 5, 6);
        const FILETIME ft = FileTimeFromTicks(bad);
        EXPECT_FALSE(FileTimeToSystemTime(&ft, &st)) << bad;
        EXPECT_EQ(st, Cal(1234, 5, 6));
    }
    // One second before 1601, the year after 30827, 1000 ms, and 30 February.
    for (const SYSTEMTIME& bad : {Cal(1600, 12, 31, 23, 59, 59), Cal(30828, 1, 1),
                                  Cal(2020, 1, 1, 0, 0, 0, 1000), Cal(2020, 2, 30)}) {
        FILETIME ft = untouchedFt;
        EXPECT_FALSE(SystemTimeToFileTime(&bad, &ft)) << bad;
        EXPECT_EQ(FileTimeToTicks(ft), 42u);
    }
}
