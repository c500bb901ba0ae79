/*
 * Builds the display's date and time texts from a local DATE. The DATE is turned once into
 * calendar fields, and those are handed to a DateTimeLocale for its date and time forms. The
 * public functions differ only in which forms they join and how. A DATE that does not convert
 * gives nullopt, except in the printed cell, which puts kInvalid in place of both parts.
 */
#include "platform/time/DateTimeText.h"

#include "platform/time/OleDate.h"

namespace vora::datetime {

namespace {

constexpr char kInvalid[] = "Invalid DateTime";

// The text `compose` makes of the DATE's calendar fields, or none for a DATE that names no
// time.
template <class Compose>
std::optional<std::string> WithFields(DATE local, Compose compose) {
    // The conversion decides validity, so NaN or out-of-range DATEs end here before the locale is
    // asked for anything.
    SYSTEMTIME t;
    if (!VariantTimeToSystemTime(local, &t))
        return std::nullopt;
    return compose(t);
}

// 1899-12-30 is the day of DATE 0, so the fields name a time without a day.
bool IsDayZero(const SYSTEMTIME& t) {
    return t.wYear == 1899 && t.wMonth == 12 && t.wDay == 30;
}

bool IsMidnight(const SYSTEMTIME& t) {
    return t.wHour == 0 && t.wMinute == 0 && t.wSecond == 0;
}

}  // namespace

std::optional<std::string> GeneralDateTimeText(DATE local, const DateTimeLocale& locale) {
    return WithFields(local, [&](const SYSTEMTIME& t) {
        // Day zero is tested before midnight, so DATE 0 itself gives the time form of 00:00:00
        // rather than a date.
        if (IsDayZero(t))
            return locale.LongTime(t);
        if (IsMidnight(t))
            return locale.Date(t, DateForm::Short);
        return locale.Date(t, DateForm::Short) + " " + locale.LongTime(t);
    });
}

std::optional<std::string> ShortDateText(DATE local, const DateTimeLocale& locale) {
    return WithFields(local, [&](const SYSTEMTIME& t) { return locale.Date(t, DateForm::Short); });
}

std::optional<std::string> LongTimeText(DATE local, const DateTimeLocale& locale) {
    return WithFields(local, [&](const SYSTEMTIME& t) { return locale.LongTime(t); });
}

std::optional<std::string> LongDateTimeText(DATE local, const DateTimeLocale& locale) {
    return WithFields(local, [&](const SYSTEMTIME& t) {
        return locale.Date(t, DateForm::Long) + " " + locale.LongTime(t);
    });
}

std::string ClockText(const SYSTEMTIME& t) {
    // Each field gives two digits with a leading zero: hour 7 and minute 5 give "07:05".
    const char text[] = {char('0' + t.wHour / 10 % 10), char('0' + t.wHour % 10), ':',
                         char('0' + t.wMinute / 10 % 10), char('0' + t.wMinute % 10)};
    // The array has no terminating NUL, so the length is given explicitly: five characters.
    return std::string(text, sizeof text);
}

std::string PrintedDateTimeText(DATE local, const DateTimeLocale& locale) {
    // When the conversion fails, value_or gives kInvalid, a blank and kInvalid, so the cell is
    // never empty.
    return WithFields(local,
                      [&](const SYSTEMTIME& t) {
                          return locale.Date(t, DateForm::Short) + " " + ClockText(t);
                      })
        .value_or(std::string(kInvalid) + " " + kInvalid);
}

}  // namespace vora::datetime
