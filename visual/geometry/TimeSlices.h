#pragma once
// The time-slice table: the horizontal axis of a chart with every recording pause longer
// than ten minutes cut down to three minutes of width. Each slice shows a range of scaled
// time (milliseconds / ms per pixel) at a range of visual positions; between two slices lies a
// cut pause.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/base/WinTypes.h"

namespace vora::visual {

struct TimeSlice {
    LONG timeStart;
    LONG timeEnd;  // 2147483647 for an open last slice
    LONG visualStart;
    LONG visualEnd;  // visualEnd - visualStart == timeEnd - timeStart
    // The recorded part of the slice: a slice is widened to whole clock minutes, so its edges
    // can lie inside the pause around it, where nothing was recorded. Curves join their
    // samples across a range's edges and would otherwise draw a line through that time.
    LONG dataStart;  // the end of the pause before; -2147483648 for the first slice
    LONG dataEnd;    // the start of the pause after; 2147483647 for an open last slice
    friend bool operator==(const TimeSlice&, const TimeSlice&) = default;
};

using TimeSliceTable = std::vector<TimeSlice>;

// Which edge a time inside a cut pause (or a position inside its marker gap) maps to.
enum class CutSide { Earlier, Later };

inline constexpr LONG kLongPauseMs = 600000;  // pauses longer than this are cut
inline constexpr LONG kCutWidthMs = 180000;   // the width a cut pause keeps
inline constexpr LONG kLeadInMs = 30000;      // shown before the first data

// The table of a chart that has no pauses to cut: visual position equals scaled time.
TimeSliceTable IdentityTimeSlices();

// Builds the table at `msPerPixel` (> 0) from the times of the time-slice track's events (in
// time order: the first starts the recording, then pairs of pause start and pause end),
// the millisecond left edge of the chart's data (2147483647 when there is none) and the
// track's start in milliseconds since 1601 (whole seconds, UTC). Slices after the first
// start on the whole clock minute at or before the end of their pause and end on the whole
// minute after the start of the next pause; their recorded part runs from the pause end to
// the next pause start. No events give an empty table.
TimeSliceTable BuildTimeSlices(std::span<const LONG> eventTimes, LONG dataLeftMs,
                               int64_t trackStartMs, LONG msPerPixel);

// A scaled time on the visual axis, and back. An empty table maps to itself; before the
// first slice the first slice's offset applies; inside a cut `side` chooses the edge of the
// slice before or after it; after a closed last slice the position stays at its end.
LONG MapTimeToVisual(const TimeSliceTable& table, LONG scaledTime, CutSide side);
LONG MapVisualToTime(const TimeSliceTable& table, LONG visual, CutSide side);

}  // namespace vora::visual
