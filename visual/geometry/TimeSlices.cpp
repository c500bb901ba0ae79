/*
 * Builds and applies the table that cuts long recording pauses from a chart's horizontal axis.
 * BuildTimeSlices walks the event times once: short pauses stay inside a slice, and a long or
 * unended pause closes it. The next slice starts kCutWidthMs of visual width later. Map looks a
 * position up in either direction, the direction being chosen by an Axis of member pointers.
 * Stored positions are in scaled units (ms divided by ms per pixel) and saturated to the LONG
 * range.
 */
#include "visual/geometry/TimeSlices.h"

#include "visual/geometry/ChartMath.h"
#include "visual/geometry/ClockMath.h"

namespace vora::visual {

namespace {

constexpr int64_t kMinuteMs = 60000;

// Milliseconds from the track start to the next whole clock minute strictly after t.
int64_t NextWholeMinute(int64_t trackStartMs, int64_t t) {
    const int64_t clock = trackStartMs + t;
    // Track start 120000 and t 100000 give clock 220000, whose next minute is 240000, i.e. 120000
    // ms after the start. A clock already on a minute moves on a full minute.
    return (clock / kMinuteMs + 1) * kMinuteMs - trackStartMs;
}

// The field pair a mapping reads from (from) and writes to (to).
struct Axis {
    LONG TimeSlice::*fromStart;
    LONG TimeSlice::*fromEnd;
    LONG TimeSlice::*toStart;
    LONG TimeSlice::*toEnd;
};

LONG Map(const TimeSliceTable& table, LONG value, CutSide side, const Axis& a) {
    if (table.empty())
        return value;
    const TimeSlice& first = table.front();
    // Before the first slice, the first slice's offset between the two axes applies, so the
    // mapping stays continuous there.
    if (value < first.*a.fromStart)
        return Saturate(int64_t{value} + first.*a.toStart - first.*a.fromStart);
    for (size_t i = 0; i < table.size(); ++i) {
        const TimeSlice& s = table[i];
        // Both ends are inclusive, so a value at fromEnd maps inside the slice and not into the
        // cut.
        if (value >= s.*a.fromStart && value <= s.*a.fromEnd)
            return Saturate(int64_t{s.*a.toStart} + value - s.*a.fromStart);
        // Take slices with time 0..100 at visual 0..100 and time 200..300 at visual 130..230. Time
        // 150 maps to 100 (Earlier) or 130 (Later), and time 250 maps to 180.
        if (i + 1 < table.size() && value > s.*a.fromEnd && value < table[i + 1].*a.fromStart)
            return side == CutSide::Earlier ? s.*a.toEnd : table[i + 1].*a.toStart;
    }
    // Only reached past a closed last slice, since an open one ends at kLongMax.
    return table.back().*a.toEnd;
}

}  // namespace

TimeSliceTable IdentityTimeSlices() {
    // Both axes span the full LONG range with no cut, so every value maps to itself.
    return {TimeSlice{kLongMin, kLongMax, kLongMin, kLongMax, kLongMin, kLongMax}};
}

TimeSliceTable BuildTimeSlices(std::span<const LONG> eventTimes, LONG dataLeftMs,
                               int64_t trackStartMs, LONG msPerPixel) {
    TimeSliceTable table;
    if (msPerPixel <= 0)
        return table;
    int64_t visual = 0;
    size_t i = 0;
    while (i < eventTimes.size()) {
        const int64_t t = eventTimes[i];
        // The first slice begins kLeadInMs before the earlier of the data's left edge and the
        // recording start. A later slice begins at its pause end passed through SnapToClock at
        // minute spacing.
        const int64_t start = table.empty() ? std::min<int64_t>(dataLeftMs, t) - kLeadInMs
                                            : SnapToClock(t, kMinuteMs, trackStartMs);
        TimeSlice slice{};
        slice.timeStart = Saturate(start / msPerPixel);
        slice.visualStart = Saturate(visual);
        slice.dataStart = table.empty() ? kLongMin : Saturate(t / msPerPixel);
        // Walk the following events as (pause start, pause end) pairs until a long pause.
        size_t pauseStart = eventTimes.size();
        size_t j = i + 1;
        while (j < eventTimes.size()) {
            // The events after i come as pause start, pause end. A pause start with no end, or a
            // pause longer than kLongPauseMs, closes the slice; shorter pauses are stepped over.
            if (j + 1 == eventTimes.size() ||
                int64_t{eventTimes[j + 1]} - eventTimes[j] > kLongPauseMs) {
                pauseStart = j;
                break;
            }
            j += 2;
        }
        // No closing pause follows, so the slice stays open to kLongMax and ends the table.
        if (pauseStart == eventTimes.size()) {
            slice.timeEnd = kLongMax;
            slice.visualEnd = kLongMax;
            slice.dataEnd = kLongMax;
            table.push_back(slice);
            return table;
        }
        // Example: 1000 ms per pixel, track start 120000, data from 5000 and events 0, 100000,
        // 900000. The first slice starts at time -30, and the 800000 ms pause closes it at time
        // 120 and visual 150. Its data ends at 100, and the next slice begins at visual 150 + 180
        // = 330.
        slice.timeEnd =
            Saturate(NextWholeMinute(trackStartMs, eventTimes[pauseStart]) / msPerPixel);
        slice.visualEnd = Saturate(visual + (int64_t{slice.timeEnd} - slice.timeStart));
        slice.dataEnd = Saturate(int64_t{eventTimes[pauseStart]} / msPerPixel);
        table.push_back(slice);
        visual = int64_t{slice.visualEnd} + kCutWidthMs / msPerPixel;
        i = pauseStart + 1;
    }
    return table;
}

LONG MapTimeToVisual(const TimeSliceTable& table, LONG scaledTime, CutSide side) {
    static constexpr Axis kAxis{&TimeSlice::timeStart, &TimeSlice::timeEnd, &TimeSlice::visualStart,
                                &TimeSlice::visualEnd};
    return Map(table, scaledTime, side, kAxis);
}

LONG MapVisualToTime(const TimeSliceTable& table, LONG visual, CutSide side) {
    static constexpr Axis kAxis{&TimeSlice::visualStart, &TimeSlice::visualEnd,
                                &TimeSlice::timeStart, &TimeSlice::timeEnd};
    return Map(table, visual, side, kAxis);
}

}  // namespace vora::visual
