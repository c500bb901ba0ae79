#pragma once
// FILETIME (100-ns intervals since 1601-01-01) and its calendar form, with the original
// platform's rules: a FILETIME of 2^63 or more has no calendar form, and calendar times
// outside the years 1601..30827 have no FILETIME. Failures return false and leave the
// output alone.
#include <cstdint>

#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"
#include "platform/time/SystemTime.h"

// Milliseconds are kept; wDayOfWeek is set.
VORA_EXPORT bool FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* systemTime);

// Every field is checked (month, day of that month, hour, minute, second,
// milliseconds < 1000); wDayOfWeek is ignored.
VORA_EXPORT bool SystemTimeToFileTime(const SYSTEMTIME* systemTime, FILETIME* fileTime);

namespace vora::datetime {

inline constexpr uint64_t kTicksPerMillisecond = 10000;
inline constexpr uint64_t kTicksPerSecond = 10000000;

constexpr uint64_t FileTimeToTicks(const FILETIME& ft) {
    return (uint64_t(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

constexpr FILETIME FileTimeFromTicks(uint64_t ticks) {
    return FILETIME{static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
}

}  // namespace vora::datetime
