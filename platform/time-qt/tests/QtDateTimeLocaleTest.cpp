/*
 * Checks the Qt-backed DateTimeLocale on fixed locales. Short dates must carry the four-digit
 * year, and long times must carry no zone name. Only the digits 0-9 may appear, whatever the
 * locale's script. The composing functions in DateTimeText must use the locale the object captured
 * when it was built.
 */
#include <gtest/gtest.h>

#include <QString>

#include "platform/time-qt/QtDateTimeLocale.h"

using namespace vora::datetime;

namespace {

SYSTEMTIME At(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second) {
    // Zero-initialising leaves the day of week and milliseconds at 0; neither is read by the forms
    // tested.
    SYSTEMTIME t{};
    t.wYear = year, t.wMonth = month, t.wDay = day;
    t.wHour = hour, t.wMinute = minute, t.wSecond = second;
    return t;
}

// Each decimal digit of the text that is not one of 0-9.
std::u32string ForeignDigits(const std::string& text) {
    std::u32string foreign;
    for (char32_t c : QString::fromStdString(text).toStdU32String()) {
        // Counting only decimal digits outside '0'-'9' ignores other numerals, so only digit
        // conversion is judged.
        if (QChar::category(c) == QChar::Number_DecimalDigit && (c < U'0' || c > U'9'))
            foreign += c;
    }
    return foreign;
}

}  // namespace

TEST(QtDateTimeLocale, GivesTheLocalesFormsWithTheFullYearAndNoZone) {
    const SYSTEMTIME morning = At(2003, 3, 3, 10, 5, 7);
    const SYSTEMTIME afternoon = At(2026, 12, 14, 13, 4, 5);
    const struct {
        const char* locale;
        const char* shortDate;
        const char* longDate;
        const char* morningTime;
        const char* afternoonTime;
    } cases[] = {
        {"de_DE", "03.03.2003", "Montag, 3. März 2003", "10:05:07", "13:04:05"},
        {"en_US", "3/3/2003", "Monday, March 3, 2003", "10:05:07 AM", "1:04:05 PM"},
        {"zh_CN", "2003/3/3", "2003年3月3日星期一", "10:05:07", "13:04:05"},  // zone first
        {"fa_IR", "2003/3/3", nullptr, "10:05:07", "13:04:05"},               // zone in parentheses
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        const QtDateTimeLocale locale{QLocale(QString::fromUtf8(c.locale))};
        EXPECT_EQ(locale.Date(morning, DateForm::Short), c.shortDate);
        // fa_IR gives no long date expectation, so that form is not checked for it.
        if (c.longDate) {
            EXPECT_EQ(locale.Date(morning, DateForm::Long), c.longDate);
        }
        EXPECT_EQ(locale.LongTime(morning), c.morningTime);
        EXPECT_EQ(locale.LongTime(afternoon), c.afternoonTime);
    }
}

TEST(QtDateTimeLocale, WritesOnlyTheDigitsZeroToNine) {
    const SYSTEMTIME t = At(2019, 8, 27, 16, 38, 49);
    for (const char* name : {"ar_EG", "ar_SA", "fa_IR", "bn_BD", "my_MM", "hi_IN", "th_TH"}) {
        SCOPED_TRACE(name);
        const QtDateTimeLocale locale{QLocale(QString::fromUtf8(name))};
        for (const std::string& text : {locale.Date(t, DateForm::Short),
                                        locale.Date(t, DateForm::Long), locale.LongTime(t)}) {
            EXPECT_TRUE(ForeignDigits(text).empty()) << text;
        }
        // The year and minutes must still be present, so foreign digits are turned into 0-9 rather
        // than dropped.
        EXPECT_NE(locale.Date(t, DateForm::Short).find("2019"), std::string::npos);
        EXPECT_NE(locale.LongTime(t).find("38"), std::string::npos);
    }
}

TEST(QtDateTimeLocale, ComposesTheDisplaysTextsInTheUsersLocale) {
    // The default is changed only while the object is built and restored at once. The later German
    // output shows the object keeps the locale it captured, and other tests see the default
    // unchanged.
    const QLocale saved;
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    const QtDateTimeLocale user;
    QLocale::setDefault(saved);

    // The DATE counts days from 1899-12-30; the fraction is 36307 seconds out of 86400, which is
    // 10:05:07.
    const DATE d = 37683.0 + (10 * 3600 + 5 * 60 + 7) / 86400.0;  // 2003-03-03 10:05:07
    EXPECT_EQ(GeneralDateTimeText(d, user), "03.03.2003 10:05:07");
    EXPECT_EQ(ShortDateText(d, user), "03.03.2003");
    EXPECT_EQ(LongTimeText(d, user), "10:05:07");
    EXPECT_EQ(LongDateTimeText(d, user), "Montag, 3. März 2003 10:05:07");
    // The printed cell keeps the locale's short date but uses the fixed HH:MM clock, so the
    // seconds are dropped.
    EXPECT_EQ(PrintedDateTimeText(d, user), "03.03.2003 10:05");
}
