#pragma once
// Chart times against the local clock. A chart time t (ms from the start of the recording)
// lies at clockStartMs + t on the clock, counted in ms since 1601-01-01, which began at
// midnight: whole minutes and ten minutes of the clock are whole multiples of that count.
#include <cstdint>

namespace vora::visual {

// t moved back to the last whole multiple of `step` ms of the clock at or before it.
constexpr int64_t SnapToClock(int64_t t, int64_t step, int64_t clockStartMs) {
    const int64_t clock = t + clockStartMs;
    int64_t n = clock / step;
    if (clock % step < 0)
        --n;
    return n * step - clockStartMs;
}

struct ClockTime {
    int hour;
    int minute;
};

// The hour and minute of a clock count (ms since 1601).
constexpr ClockTime ClockTimeOf(int64_t clockMs) {
    int64_t minutes = clockMs / 60000;
    if (clockMs % 60000 < 0)
        --minutes;
    int64_t ofDay = minutes % (24 * 60);
    if (ofDay < 0)
        ofDay += 24 * 60;
    return ClockTime{static_cast<int>(ofDay / 60), static_cast<int>(ofDay % 60)};
}

}  // namespace vora::visual
