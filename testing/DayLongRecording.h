#pragma once
// A realistic 24-hour recording for benchmarks: UA at 2 Hz, beat-to-beat intervals of two
// heart-rate channels at about 140 bpm, a T/QRS complex every 30 s, quality records every
// second, connection records every 10 minutes, pauses, event-log entries of both forms,
// patient data and a final tail.
#include <cstdint>
#include <vector>

namespace vora::testing {

std::vector<uint8_t> DayLongRecording();

}  // namespace vora::testing
