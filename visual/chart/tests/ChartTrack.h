#pragma once
// Tracks for chart element tests: a byte track that started at a given clock time, with the
// local clock pinned to UTC.
#include <initializer_list>
#include <utility>

#include "platform/time/LocalTime.h"
#include "platform/time/OleDate.h"
#include "store/NumericTracks.h"

namespace vora::visual::testing {

inline DATE ClockDate(WORD hour, WORD minute, WORD second) {
    SYSTEMTIME st{2024, 3, 0, 5, hour, minute, second, 0};
    DATE d = 0;
    SystemTimeToVariantTime(&st, &d);
    return d;
}

inline ComPtr<vora::store::TrackByte> ByteTrack(
    DATE start, std::initializer_list<std::pair<LONG, BYTE>> events) {
    vora::datetime::SetUtcOffsetOverride(0);
    auto track = vora::store::TrackByte::CreateObject();
    track->put_StartTime(start);
    for (auto [t, v] : events)
        track->AddEvent(t, v);
    return track;
}

}  // namespace vora::visual::testing
