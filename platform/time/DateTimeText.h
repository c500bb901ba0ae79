#pragma once
// The date and time texts the display shows. The locale's own forms of a date and of a time
// come from a DateTimeLocale (platform/time-qt/QtDateTimeLocale.h gives the user's); how the
// system composes them (which parts the general form shows, the "HH:MM" clock, the stand-in
// for a time that cannot be shown) lives here, so every view builds them the same way.
//
// Every DATE given here is already local time (ITrack::ToAbsoluteTime with bLocal). A DATE
// that names no time (NaN, infinities, years outside 100..9999) gives no text; seconds are
// rounded as the DATE-to-calendar conversion rounds them.
#include <optional>
#include <string>

#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"
#include "platform/time/SystemTime.h"

namespace vora::datetime {

enum class DateForm { Short, Long };

// A locale's forms of calendar fields. Implementations write digits 0-9 only, whatever
// script the locale writes its digits in: clinicians compare these texts with the monitor's
// paper and with each other.
class DateTimeLocale {
  public:
    virtual ~DateTimeLocale() = default;
    virtual std::string Date(const SYSTEMTIME& t, DateForm form) const = 0;
    // Hours, minutes and seconds.
    virtual std::string LongTime(const SYSTEMTIME& t) const = 0;
};

// The general form: the short date and the long time, joined by a blank; the date alone at
// midnight, the time alone on 1899-12-30 (a DATE below 1, a time without a day).
VORA_EXPORT std::optional<std::string> GeneralDateTimeText(DATE local,
                                                           const DateTimeLocale& locale);
// The short date; also the form of a date shown alone.
VORA_EXPORT std::optional<std::string> ShortDateText(DATE local, const DateTimeLocale& locale);
VORA_EXPORT std::optional<std::string> LongTimeText(DATE local, const DateTimeLocale& locale);
// The long date and the long time joined by a blank (the information page's start).
VORA_EXPORT std::optional<std::string> LongDateTimeText(DATE local, const DateTimeLocale& locale);

// "HH:MM" on the 24-hour clock, in every locale: time labels and event-log times.
VORA_EXPORT std::string ClockText(const SYSTEMTIME& t);

// A printout's date-and-time cell: the date alone, a blank, then ClockText. Either part
// reads "Invalid DateTime" when the DATE cannot be shown.
VORA_EXPORT std::string PrintedDateTimeText(DATE local, const DateTimeLocale& locale);

}  // namespace vora::datetime
