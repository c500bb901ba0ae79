/*
 * Finds the current UTC offset in minutes and shifts FILETIME tick counts by it.
 * CurrentUtcOffsetMinutes tries a process-wide atomic override first, then an environment value
 * parsed once and cached, then the system zone read on each call. Both exported conversions pass
 * that offset to Shift, negated for local to UTC.
 */
#include "platform/time/LocalTime.h"

#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/time/FileTime.h"

namespace vora::datetime {

namespace {

constexpr int32_t kMaxOffsetMinutes = 1439;
// INT64_MIN marks the absence of an override: every int32_t offset fits in int64_t without
// reaching it, so one atomic holds both states.
constexpr int64_t kNoOverride = INT64_MIN;
std::atomic<int64_t> g_override{kNoOverride};

std::optional<int32_t> OffsetFromEnvironment() {
    const char* text = std::getenv(kUtcOffsetVariable);
    if (!text)
        return std::nullopt;
    int32_t minutes = 0;
    const char* end = text + std::strlen(text);
    // from_chars must consume the whole text. "1.5" stops at the dot and "90x" at the x, so ptr !=
    // end rejects both, and an empty value leaves ptr == text.
    const auto [ptr, ec] = std::from_chars(text, end, minutes);
    if (ec != std::errc() || ptr != end || ptr == text || minutes < -kMaxOffsetMinutes ||
        minutes > kMaxOffsetMinutes) {
        std::fprintf(stderr, "%s=\"%s\" is not a UTC offset in minutes; using the system's\n",
                     kUtcOffsetVariable, text);
        return std::nullopt;
    }
    return minutes;
}

int32_t SystemOffsetMinutes() {
    // tzset() so that a changed TZ is seen: the rule is the offset of this moment.
    tzset();
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    if (!localtime_r(&now, &tm))
        return 0;
    // tm_gmtoff is seconds east of UTC, so 19800 for UTC+05:30 gives 330.
    return static_cast<int32_t>(tm.tm_gmtoff / 60);
}

bool Shift(const FILETIME* in, int64_t minutes, FILETIME* out) {
    if (!in || !out)
        return false;
    constexpr uint64_t kLimit = uint64_t(1) << 63;
    // Ticks are read before out is written, so in and out may be the same FILETIME.
    const uint64_t ticks = FileTimeToTicks(*in);
    const uint64_t delta =
        static_cast<uint64_t>(minutes < 0 ? -minutes : minutes) * 60 * kTicksPerSecond;
    if (ticks >= kLimit)
        return false;
    uint64_t shifted;
    // Neither direction wraps. With +60 minutes, a time 30 minutes below 2^63 fails here, and with
    // -60 minutes a time of 59 minutes fails below.
    if (minutes >= 0) {
        if (ticks > kLimit - 1 - delta)
            return false;
        shifted = ticks + delta;
    } else {
        if (ticks < delta)
            return false;
        shifted = ticks - delta;
    }
    *out = FileTimeFromTicks(shifted);
    return true;
}

}  // namespace

int32_t CurrentUtcOffsetMinutes() {
    const int64_t pinned = g_override.load(std::memory_order_relaxed);
    if (pinned != kNoOverride)
        return static_cast<int32_t>(pinned);
    // The static runs OffsetFromEnvironment once per process, so a bad value is reported once and
    // later changes to the variable go unseen.
    static const std::optional<int32_t> fromEnvironment = OffsetFromEnvironment();
    if (fromEnvironment)
        return *fromEnvironment;
    return SystemOffsetMinutes();
}

void SetUtcOffsetOverride(std::optional<int32_t> minutes) {
    g_override.store(minutes ? *minutes : kNoOverride, std::memory_order_relaxed);
}

}  // namespace vora::datetime

bool FileTimeToLocalFileTime(const FILETIME* utc, FILETIME* local) {
    return vora::datetime::Shift(utc, vora::datetime::CurrentUtcOffsetMinutes(), local);
}

bool LocalFileTimeToFileTime(const FILETIME* local, FILETIME* utc) {
    return vora::datetime::Shift(local, -int64_t(vora::datetime::CurrentUtcOffsetMinutes()), utc);
}
