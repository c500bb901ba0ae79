/*
 * Checks the text forms of a DATE with a locale that tags each part: "s" or "L" before a short or
 * long date, and "T" with dots for a long time. Each expected string therefore shows which locale
 * call and which form produced it. Dates are built from calendar fields through
 * SystemTimeToVariantTime.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "platform/time/DateTimeText.h"
#include "platform/time/OleDate.h"

using namespace vora::datetime;

namespace {

// Marks which form each part came from.
class FakeLocale : public DateTimeLocale {
  public:
    std::string Date(const SYSTEMTIME& t, DateForm form) const override {
        char text[32];
        std::snprintf(text, sizeof text, "%s%04d-%02d-%02d", form == DateForm::Short ? "s" : "L",
                      t.wYear, t.wMonth, t.wDay);
        return text;
    }
    std::string LongTime(const SYSTEMTIME& t) const override {
        char text[32];
        std::snprintf(text, sizeof text, "T%02d.%02d.%02d", t.wHour, t.wMinute, t.wSecond);
        return text;
    }
};

DATE At(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second) {
    SYSTEMTIME t{};
    t.wYear = year, t.wMonth = month, t.wDay = day;
    t.wHour = hour, t.wMinute = minute, t.wSecond = second;
    DATE d = 0;
    EXPECT_TRUE(SystemTimeToVariantTime(&t, &d));
    return d;
}

const FakeLocale kLocale;

}  // namespace

TEST(DateTimeText, GeneralFormLeavesOutAnEmptyPart) {
    const struct {
        DATE date;
        const char* text;
    } cases[] = {
        {At(2003, 3, 3, 7, 5, 9), "s2003-03-03 T07.05.09"},
        {At(2003, 3, 3, 0, 0, 0), "s2003-03-03"},  // midnight: the date alone
        {At(1899, 12, 30, 7, 5, 0), "T07.05.00"},  // no day: the time alone
        {0.0, "T00.00.00"},
        {At(2003, 3, 3, 23, 59, 59) + 0.6 / 86400, "s2003-03-04"},  // rounds to midnight
    };
    // The general form drops a zero part: midnight gives the date alone, and day 0 (1899-12-30)
    // gives the time alone. For 0.0 the time 00:00:00 is shown. 23:59:59 plus 0.6 s rounds to the
    // next midnight, so only 2003-03-04 shows.
    for (const auto& c : cases)
        EXPECT_EQ(GeneralDateTimeText(c.date, kLocale), c.text) << c.date;
}

TEST(DateTimeText, EachFormTakesItsPartsFromTheLocale) {
    const DATE d = At(2026, 12, 14, 13, 4, 5);
    EXPECT_EQ(ShortDateText(d, kLocale), "s2026-12-14");
    EXPECT_EQ(LongTimeText(d, kLocale), "T13.04.05");
    EXPECT_EQ(LongDateTimeText(d, kLocale), "L2026-12-14 T13.04.05");
    // The printed form joins the locale's short date to a clock text that takes nothing from the
    // locale.
    EXPECT_EQ(PrintedDateTimeText(d, kLocale), "s2026-12-14 13:04");
}

TEST(DateTimeText, ClockIsTwoDigitsOnTheTwentyFourHourClock) {
    SYSTEMTIME t{};
    EXPECT_EQ(ClockText(t), "00:00");
    // Seconds are dropped, not rounded: 07:05:59 shows 07:05.
    t.wHour = 7, t.wMinute = 5, t.wSecond = 59;
    EXPECT_EQ(ClockText(t), "07:05");
    t.wHour = 23, t.wMinute = 59;
    EXPECT_EQ(ClockText(t), "23:59");
}

TEST(DateTimeText, ATimeThatCannotBeShownGivesNoText) {
    // 3000000 and -700000 lie past the years 9999 and 100. Every form gives no text except the
    // printed one, which gives a fixed text.
    for (DATE bad : {std::nan(""), HUGE_VAL, -HUGE_VAL, 3000000.0, -700000.0}) {
        EXPECT_FALSE(GeneralDateTimeText(bad, kLocale)) << bad;
        EXPECT_FALSE(ShortDateText(bad, kLocale));
        EXPECT_FALSE(LongTimeText(bad, kLocale));
        EXPECT_FALSE(LongDateTimeText(bad, kLocale));
        EXPECT_EQ(PrintedDateTimeText(bad, kLocale), "Invalid DateTime Invalid DateTime");
    }
}
