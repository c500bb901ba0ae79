#pragma once
// The twelve channels the adapter creates in a recording, one track each, under the names the
// display asks for (interfaces/RecordingContract.h), with their types and scales.
#include <array>
#include <optional>

#include "interfaces/Storage.h"
#include "platform/com/ComPtr.h"

namespace vora::adapter {

enum LayoutRow : int {
    lrToco,
    lrIup,
    lrFecg,
    lrUs1,
    lrUs2,
    lrMhr,
    lrHeader,
    lrEvents,
    lrTimeSlices,
    lrEcgAverage,
    lrEvm,
    lrMhrDisplay,
    kLayoutRows
};

struct TrackLimits {
    LONG max;
    LONG min;
    LONG penUp;
};

struct LayoutEntry {
    const char* channel;
    const char* track;
    ETrackType type;
    std::optional<TrackLimits> limits;
    bool startTime;  // given the recording's start time when the header is complete
};

extern const std::array<LayoutEntry, kLayoutRows> kChannelLayout;

// The tracks of the layout, typed.
struct LayoutTracks {
    ComPtr<ITrackByte> toco, iup, timeSlices, evm, mhrDisplay;
    ComPtr<ITrackShort> fecg, us1, us2, mhr;
    ComPtr<ITrackUnknown> ecgAverage;
    ComPtr<ITrackXML> header, events;
    std::array<ComPtr<ITrack>, kLayoutRows> all;  // in layout order
};

// Adds the channels, creates the tracks through the store's classes, names them, sets their
// limits and adds each to its channel; then announces that the tracks exist. The first
// failing call stops the work and is returned; what was made until then stays.
HRESULT CreateChannelLayout(IRecording& recording, LayoutTracks* tracks);

}  // namespace vora::adapter
