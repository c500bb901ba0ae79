/*
 * Checks the recording-time conversions with the offset pinned through SetUtcOffsetOverride and
 * cleared after each test. It covers DATE and FILETIME meeting at 2020-01-01, local file starts
 * becoming UTC dates, millisecond offsets added in UTC or local time, and millisecond counts since
 * 1601, including their failures.
 */
#include <gtest/gtest.h>

#include "platform/time/FileTime.h"
#include "platform/time/LocalTime.h"
#include "platform/time/OleDate.h"
#include "platform/time/RecordingTime.h"

using namespace vora::datetime;

namespace {

constexpr uint64_t k2020Ticks = 132223104000000000ull;  // 2020-01-01 00:00:00
constexpr double kSecond = 1.0 / 86400;
constexpr double kHour = 1.0 / 24;

class RecordingTime : public ::testing::Test {
  protected:
    void Pin(int32_t minutes) { SetUtcOffsetOverride(minutes); }
    void TearDown() override { SetUtcOffsetOverride(std::nullopt); }
};

}  // namespace

TEST_F(RecordingTime, FileTimeAndDateMeetAtTheEpochOfTheRecordingFormat) {
    DATE d = 0;
    ASSERT_TRUE(FileTimeToDate(FileTimeFromTicks(k2020Ticks), &d));
    EXPECT_EQ(d, 43831.0);
    FILETIME ft;
    ASSERT_TRUE(DateToFileTime(43831.0, &ft));
    EXPECT_EQ(FileTimeToTicks(ft), k2020Ticks);

    // Milliseconds are dropped on the way to a DATE, rounded on the way back.
    ASSERT_TRUE(FileTimeToDate(FileTimeFromTicks(k2020Ticks + 9990000), &d));
    // 9990000 ticks are 999 ms, dropped on the way to a DATE; 0.7 s rounds up to a whole second,
    // 10000000 ticks.
    EXPECT_EQ(d, 43831.0);
    ASSERT_TRUE(DateToFileTime(43831.0 + 0.7 * kSecond, &ft));
    EXPECT_EQ(FileTimeToTicks(ft), k2020Ticks + kTicksPerSecond);

    // Years the DATE has but the FILETIME has not, and the reverse.
    EXPECT_FALSE(DateToFileTime(-120000.0, &ft));                                 // 1571
    EXPECT_FALSE(FileTimeToDate(FileTimeFromTicks(3200000000000000000ull), &d));  // 11741
}

TEST_F(RecordingTime, FileStartInLocalTimeBecomesAUtcDate) {
    Pin(60);
    DATE utc = 0;
    // 01:00:00.700 local at UTC+1 is midnight UTC; the milliseconds go.
    const FILETIME local = FileTimeFromTicks(k2020Ticks + 3600 * kTicksPerSecond + 7000000);
    // The shift subtracts 60 minutes, leaving 00:00:00.700 UTC, and FileTimeToDate drops the 700
    // ms.
    ASSERT_TRUE(LocalFileTimeToUtcDate(local, &utc));
    EXPECT_EQ(utc, 43831.0);

    Pin(-300);
    ASSERT_TRUE(LocalFileTimeToUtcDate(FileTimeFromTicks(k2020Ticks), &utc));
    // At -300 minutes the shift adds five hours, so local midnight is 05:00 UTC.
    EXPECT_NEAR(utc, 43831.0 + 5 * kHour, 1e-9);

    // A local start before 1601 in UTC terms has no date.
    Pin(60);
    // Ticks 0 minus 60 minutes would fall below zero, so the shift fails.
    EXPECT_FALSE(LocalFileTimeToUtcDate(FileTimeFromTicks(0), &utc));
}

TEST_F(RecordingTime, AbsoluteTimeAddsMillisecondsInUtcOrLocalTime) {
    const DATE start = 43831.0 + 8 * kHour;  // 08:00:00 UTC
    Pin(120);
    struct Case {
        int64_t ms;
        bool local;
        DATE expected;
    } cases[] = {
        {90000, false, start + 90 * kSecond},
        {90000, true, start + 2 * kHour + 90 * kSecond},
        {-90000, false, start - 90 * kSecond},
        {-9 * 3600000, false, 43831.0 - kHour},  // back across midnight and the year
        {1500, false, start + kSecond},          // the half second is dropped
        {0, true, start + 2 * kHour},
    };
    for (const Case& c : cases) {
        DATE d = 0;
        // Going back 9 h from 08:00 on 2020-01-01 lands on 2019-12-31 23:00, which is 43831 -
        // 1/24. Adding 1500 ms adds 1.5 s, and FileTimeToDate drops the half second.
        ASSERT_TRUE(AbsoluteTime(start, c.ms, c.local, &d)) << c.ms;
        EXPECT_NEAR(d, c.expected, 1e-9) << c.ms << (c.local ? " local" : " utc");
    }
    DATE local = 0;
    ASSERT_TRUE(UtcDateToLocalDate(start, &local));
    EXPECT_NEAR(local, start + 2 * kHour, 1e-9);

    DATE untouched = 5.0;
    // 9999-12-31 23:59:59 plus one second falls in year 10000, which SystemTimeToVariantTime
    // refuses; INT64_MAX and INT64_MIN exceed kMaxMilliseconds.
    EXPECT_FALSE(AbsoluteTime(2958465.0 + 86399 * kSecond, 1000, false, &untouched));  // 10000
    EXPECT_FALSE(AbsoluteTime(std::numeric_limits<double>::quiet_NaN(), 0, false, &untouched));
    EXPECT_FALSE(AbsoluteTime(start, INT64_MAX, false, &untouched));
    EXPECT_FALSE(AbsoluteTime(start, INT64_MIN, false, &untouched));
    EXPECT_EQ(untouched, 5.0);
}

TEST_F(RecordingTime, MillisecondsSince1601OnTheUtcOrLocalClock) {
    Pin(330);
    int64_t ms = 0;
    ASSERT_TRUE(DateToMilliseconds(43831.0 + 0.4 * kSecond, false, &ms));
    // The 0.4 s rounds away, so the count is exactly 2020-01-01 in milliseconds; the local count
    // adds 330 minutes of 60000 ms each.
    EXPECT_EQ(ms, int64_t(k2020Ticks / kTicksPerMillisecond));
    ASSERT_TRUE(DateToMilliseconds(43831.0, true, &ms));
    EXPECT_EQ(ms, int64_t(k2020Ticks / kTicksPerMillisecond) + 330 * 60000);
    // 1e9 days lies far past the year 9999.
    EXPECT_FALSE(DateToMilliseconds(1e9, false, &ms));
}
