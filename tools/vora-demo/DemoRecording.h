#pragma once
// A plausible labour recording, generated deterministically: a monitor file (content version
// 10, file tail) with UA at 2 Hz, the fetal heart rate from the scalp ECG and from ultrasound
// beat by beat, the maternal heart rate, signal qualities, T/QRS complexes every 30 s with
// episodic and baseline rises and biphasic grades, ST and user events with
// acknowledgements, transducer changes, a pause, marker presses and invented patient data.
// The hourly pattern of events repeats, so any length has the same mix.
#include <cstdint>

#include "testing/RecordingFileBuilder.h"

namespace vora::demo {

struct DemoOptions {
    int64_t durationMs = 3 * 3600000LL;
    uint64_t seed = 20260314;
};

vora::testing::RecordingFileBuilder BuildDemoRecording(const DemoOptions& options);

}  // namespace vora::demo
