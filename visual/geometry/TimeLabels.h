#pragma once
// Where the time line writes its clock labels: hour and minute every ten minutes (wider
// apart on a compressed chart), and the date between every other pair of them when there is
// room.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/GdiTypes.h"

namespace vora::visual {

struct TimeLabel {
    LONG x;           // the centre column
    int64_t clockMs;  // the local clock time written there, ms since 1601
    friend bool operator==(const TimeLabel&, const TimeLabel&) = default;
};

struct TimeLabels {
    int64_t spacingMs = 0;
    std::vector<TimeLabel> times;  // written "%02d:%02d"
    std::vector<TimeLabel> dates;  // written as the short date
};

// The labels of the columns [left, right) of a rectangle whose column 0 shows the scaled
// time xOffset at `msPerPixel` (> 0), for a recording that started at
// clockStartMs on the local clock.
TimeLabels TimeLabelsOf(LONG left, LONG right, LONG xOffset, LONG msPerPixel, int64_t clockStartMs);

// "hh:mm" of a clock time.
std::string ClockText(int64_t clockMs);

// The time line's extent: it starts 30 pixels before the last whole ten minutes of the
// clock at or before the recording's start.
LONG TimeLineExtentLeft(int64_t clockStartMs, LONG msPerPixel);

}  // namespace vora::visual
