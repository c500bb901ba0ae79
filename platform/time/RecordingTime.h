#pragma once
// The conversions between a recording's times that the store, the parser and the display
// share, composed from the platform-shaped calls exactly as the original composed them:
// DATE -> calendar -> FILETIME keeps whole seconds (rounded), FILETIME -> calendar -> DATE
// drops milliseconds, and local time uses the current UTC offset (LocalTime.h). Every
// function returns false, leaving its output alone, when a step fails (a DATE outside the
// years 100..9999, a FILETIME outside 1601..30827).
#include <cstdint>

#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"

namespace vora::datetime {

VORA_EXPORT bool DateToFileTime(DATE date, FILETIME* fileTime);
VORA_EXPORT bool FileTimeToDate(const FILETIME& fileTime, DATE* date);

// A recording file's start time, a FILETIME in the monitor's local time, as the UTC DATE
// the store keeps (whole seconds).
VORA_EXPORT bool LocalFileTimeToUtcDate(const FILETIME& local, DATE* utc);

// A UTC DATE in local time (a track's local start time).
VORA_EXPORT bool UtcDateToLocalDate(DATE utc, DATE* local);

// `start` (UTC) plus `milliseconds` (negative goes back), in local time when `local`:
// a track's absolute time of a recording time.
VORA_EXPORT bool AbsoluteTime(DATE start, int64_t milliseconds, bool local, DATE* result);

// Milliseconds since 1601-01-01 of a UTC DATE (whole seconds), on the local clock when
// `local`: what grids, time lines and time slices align to.
VORA_EXPORT bool DateToMilliseconds(DATE utc, bool local, int64_t* milliseconds);

}  // namespace vora::datetime
