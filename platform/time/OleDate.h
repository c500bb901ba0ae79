#pragma once
// DATE (OLE Automation: days since 1899-12-30, the fraction is the time of day) and its
// calendar form, with the original platform's rules:
// - a negative DATE's fraction is the time of day counted away from zero, so -1.25 is
//   1899-12-29 06:00 (not 1899-12-28 18:00);
// - DATE to calendar rounds to the nearest second; calendar to DATE ignores
//   milliseconds, so a round trip keeps whole seconds;
// - only the years 100..9999 are valid; anything else (NaN and infinities included) fails
//   with false, leaving the output alone.
#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"
#include "platform/time/SystemTime.h"

VORA_EXPORT bool VariantTimeToSystemTime(DATE date, SYSTEMTIME* systemTime);

// Every field but wDayOfWeek and wMilliseconds is checked.
VORA_EXPORT bool SystemTimeToVariantTime(const SYSTEMTIME* systemTime, DATE* date);
