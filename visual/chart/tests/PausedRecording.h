#pragma once
// A recording for painting tests that started at 10:00:20, with a heart rate ("FECG") every
// 250 ms up to 2400000 ms and a pause from 1000000 to 1650000 ms, which the chart cuts.
#include <functional>

#include "visual/chart/tests/ChartTrack.h"
#include "visual/chart/tests/FakeRecording.h"

namespace vora::visual::testing {

inline ComPtr<FakeRecording> PausedRecording(const std::function<SHORT(LONG)>& heartRate) {
    auto r = FullRecording(false);
    r->tracks["Time Slices"] =
        ByteTrack(ClockDate(10, 0, 20), {{0, 1}, {1000000, 1}, {1650000, 1}}).Get();
    auto fecg = vora::store::TrackShort::CreateObject();
    fecg->put_StartTime(ClockDate(10, 0, 20));
    fecg->put_Name(Bstr("FECG"));
    for (LONG t = 0; t <= 2400000; t += 250) {
        if (t <= 1000000 || t >= 1650000)
            fecg->AddEvent(t, heartRate(t));
    }
    r->tracks["FECG"] = fecg.Get();
    return r;
}

}  // namespace vora::visual::testing
