#pragma once
// Local time with the system's rule: local = UTC + the viewing computer's *current* UTC
// offset. One offset serves every date (no historical daylight-saving rules), exactly as
// the original's file-time-to-local-file-time conversion did.
//
// Where the offset comes from, first match wins:
// 1. SetUtcOffsetOverride (tests in this process);
// 2. the environment variable VORA_UTC_OFFSET_MINUTES, read once at first use: a whole
//    number of minutes east of UTC in -1439..1439 (e.g. 60 for Central European winter
//    time, -300 for US Eastern). Tests set it to pin child processes. An unreadable value
//    is reported once on standard error and ignored;
// 3. the system time zone (TZ or /etc/localtime) at the moment of the call.
#include <cstdint>
#include <optional>

#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"

// Fails (false) when the shifted time would leave 0..2^63-1.
VORA_EXPORT bool FileTimeToLocalFileTime(const FILETIME* utc, FILETIME* local);
VORA_EXPORT bool LocalFileTimeToFileTime(const FILETIME* local, FILETIME* utc);

namespace vora::datetime {

inline constexpr const char* kUtcOffsetVariable = "VORA_UTC_OFFSET_MINUTES";

// Minutes east of UTC (local - UTC).
VORA_EXPORT int32_t CurrentUtcOffsetMinutes();

// Pins the offset for this process; nullopt goes back to the variable or the system.
VORA_EXPORT void SetUtcOffsetOverride(std::optional<int32_t> minutes);

}  // namespace vora::datetime
