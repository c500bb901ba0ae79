#pragma once
// Values the adapter derives from record fields.
#include <limits>
#include <string>

#include "platform/base/WinTypes.h"

namespace vora::adapter {

// The pen-up value of the heart-rate tracks.
inline constexpr SHORT kHeartRatePenUp = -1;

// Beats per minute of a beat-to-beat interval in ms, rounded half up and truncated toward
// zero. No interval (0), and an interval whose rate does not fit the track (1 or -1 ms),
// give the pen-up value. Inline: it runs for every beat of a load.
inline SHORT HeartRateFromInterval(SHORT rr) {
    if (rr == 0)
        return kHeartRatePenUp;
    const double bpm = 60000.0 / rr + 0.5;
    if (bpm >= std::numeric_limits<SHORT>::max() + 1.0 ||
        bpm <= std::numeric_limits<SHORT>::min() - 1.0)
        return kHeartRatePenUp;
    return static_cast<SHORT>(static_cast<LONG>(bpm));
}

// The network address in the low 48 bits of the monitor's id: "A1-B2-C3-D4-E5-F6".
std::string FormatEthernetId(LONGLONG id);

}  // namespace vora::adapter
