#pragma once
// Clock counts (ms since 1601-01-01) of calendar times, for chart geometry tests.
#include <cstdint>

#include "platform/time/Calendar.h"

namespace vora::visual::testing {

// Days from 1601-01-01 to 1970-01-01.
inline constexpr int64_t kDays1601To1970 = 134774;

constexpr int64_t ClockMs(int y, unsigned mo, unsigned d, int h, int mi, int s, int ms = 0) {
    const int64_t days = vora::datetime::calendar::DaysFromCivil(y, mo, d) + kDays1601To1970;
    return ((days * 24 + h) * 60 + mi) * 60000 + int64_t{s} * 1000 + ms;
}

}  // namespace vora::visual::testing
