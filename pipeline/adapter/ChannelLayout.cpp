/*
 * Builds the adapter's fixed set of channels and tracks in a recording from the kChannelLayout
 * table. The rows are processed in stages: all channels are added first, then one track is created
 * per row, the tracks are fetched through their typed interfaces into LayoutTracks, then they are
 * named and given limits. Each track is then attached to the channel of the same row, and only
 * then does the recording announce the tracks. Everything is indexed by row, so the table,
 * LayoutTracks::all and the LayoutRow values must stay in the same order.
 */
#include "pipeline/adapter/ChannelLayout.h"

#include <memory>

#include "interfaces/RecordingContract.h"
#include "platform/com/ComCreate.h"
#include "platform/com/Variant.h"

namespace vora::adapter {

namespace ch = recording::channel;

// Rows follow LayoutRow order and limits read {max, min, pen-up}. Only ttByte and ttShort rows
// carry limits, which the limit loop relies on. For example, the fecg row sets max 210, min 50 and
// pen-up -1 through ITrackShort.
const std::array<LayoutEntry, kLayoutRows> kChannelLayout = {{
    {ch::kToco, ch::kToco, ttByte, TrackLimits{100, 0, 255}, true},
    {ch::kIup, ch::kIup, ttByte, TrackLimits{100, 0, 255}, true},
    {ch::kFecg, ch::kFecg, ttShort, TrackLimits{210, 50, -1}, true},
    {ch::kUs1, ch::kUs1, ttShort, TrackLimits{210, 50, -1}, true},
    {ch::kUs2, ch::kUs2, ttShort, TrackLimits{210, 50, -1}, true},
    {ch::kMhr, ch::kMhr, ttShort, TrackLimits{210, 50, 0}, false},
    {ch::kHeader, ch::kHeader, ttXML, std::nullopt, true},
    {ch::kEvents, ch::kEvents, ttXML, std::nullopt, true},
    {ch::kTimeSlices, ch::kTimeSlices, ttByte, std::nullopt, true},
    {ch::kEcgAverage, ch::kEcgAverage, ttUnknown, std::nullopt, true},
    {ch::kEvm, ch::kEvm, ttByte, TrackLimits{2, 1, 0}, false},
    {ch::kMhrDisplay, recording::kMhrDisplayTrack, ttByte, TrackLimits{210, 50, 0}, false},
}};

namespace {

// Any type other than byte, short or XML, ttUnknown included, gets the unknown-track class.
const CLSID& ClassOf(ETrackType type) {
    switch (type) {
        case ttByte:
            return CLSID_TrackByte;
        case ttShort:
            return CLSID_TrackShort;
        case ttXML:
            return CLSID_TrackXML;
        default:
            return CLSID_TrackUnknown;
    }
}

// Queries the typed interface; a success that leaves the pointer null becomes E_POINTER, so
// callers may rely on a non-null pointer after success.
template <class I>
HRESULT Typed(const ComPtr<ITrack>& track, ComPtr<I>& typed) {
    HRESULT hr = track.As(std::addressof(typed));
    return SUCCEEDED(hr) && !typed ? E_POINTER : hr;
}

// Max, min and pen-up, in that order, through the track's typed interface I.
template <class I>
HRESULT SetLimits(const ComPtr<ITrack>& track, const TrackLimits& l) {
    ComPtr<I> typed;
    HRESULT hr = Typed(track, typed);
    if (FAILED(hr))
        return hr;
    using T = typename I::DataType;
    hr = typed->put_MaxValue(static_cast<T>(l.max));
    if (SUCCEEDED(hr))
        hr = typed->put_MinValue(static_cast<T>(l.min));
    if (SUCCEEDED(hr))
        hr = typed->put_PenUpValue(static_cast<T>(l.penUp));
    return hr;
}

}  // namespace

HRESULT CreateChannelLayout(IRecording& recording, LayoutTracks* t) {
    std::array<ComPtr<IChannel>, kLayoutRows> channels;
    for (int row = 0; row < kLayoutRows; ++row) {
        ComPtr<IChannelCollection> collection;
        // The collection is fetched again on each row; a null collection with a success code is
        // reported as E_POINTER.
        HRESULT hr = recording.get_Channels(&collection);
        if (FAILED(hr))
            return hr;
        if (!collection)
            return E_POINTER;
        hr = collection->Add(Bstr(kChannelLayout[row].channel), &channels[row]);
        if (FAILED(hr))
            return hr;
    }

    for (int row = 0; row < kLayoutRows; ++row) {
        // The class comes from the row's type, and the new object is asked for ITrack; a null
        // result with success is treated as E_POINTER.
        HRESULT hr = CoCreateInstance(ClassOf(kChannelLayout[row].type), nullptr, CLSCTX_ALL,
                                      ITrack::iid, t->all[row].AsVoidOut());
        if (FAILED(hr))
            return hr;
        if (!t->all[row])
            return E_POINTER;
    }
    // Each typed member reads the track of its own row, and the first failure skips the rest. The
    // member's interface must match the class ClassOf chose for that row; for example, ecgAverage
    // is ITrackUnknown, created from a ttUnknown row.
    HRESULT hr = Typed(t->all[lrToco], t->toco);
    if (SUCCEEDED(hr))
        hr = Typed(t->all[lrIup], t->iup);
    if (SUCCEEDED(hr))
        hr = Typed(t->all[lrFecg], t->fecg);
    if (SUCCEEDED(hr))
        hr = Typed(t->all[lrUs1], t->us1);
    if (SUCCEEDED(hr))
        hr = Typed(t->all[lrUs2], t->us2);
    if (SUCCEEDED(hr))
        hr = Typed(t->all[lrMhr], t->mhr);
    if (SUCCEEDED(hr))
        hr = Typed(t->all[lrHeader], t->header);
    if (SUCCEEDED(hr))
        hr = Typed(t->all[lrEvents], t->events);
    if (SUCCEEDED(hr))
        hr = Typed(t->all[lrTimeSlices], t->timeSlices);
    if (SUCCEEDED(hr))
        hr = Typed(t->all[lrEcgAverage], t->ecgAverage);
    if (SUCCEEDED(hr))
        hr = Typed(t->all[lrEvm], t->evm);
    if (SUCCEEDED(hr))
        hr = Typed(t->all[lrMhrDisplay], t->mhrDisplay);
    if (FAILED(hr))
        return hr;

    // The name comes from the track column, which differs from the channel column only in the
    // MhrDisplay row.
    for (int row = 0; row < kLayoutRows; ++row) {
        hr = t->all[row]->put_Name(Bstr(kChannelLayout[row].track));
        if (FAILED(hr))
            return hr;
    }
    // The loop condition stops at the first failure. Rows without limits (header, events, time
    // slices, ECG average) are skipped.
    for (int row = 0; row < kLayoutRows && SUCCEEDED(hr); ++row) {
        const std::optional<TrackLimits>& limits = kChannelLayout[row].limits;
        if (!limits)
            continue;
        // A row without ttByte goes through ITrackShort, which holds because only byte and short
        // rows have limits.
        hr = kChannelLayout[row].type == ttByte ? SetLimits<ITrackByte>(t->all[row], *limits)
                                                : SetLimits<ITrackShort>(t->all[row], *limits);
    }
    if (FAILED(hr))
        return hr;

    // Row i's track is added to row i's channel, so each channel holds exactly the one track
    // created for it. The returned index is not used.
    for (int row = 0; row < kLayoutRows; ++row) {
        ComPtr<ITrackCollection> tracks;
        hr = channels[row]->get_Tracks(&tracks);
        if (FAILED(hr))
            return hr;
        if (!tracks)
            return E_POINTER;
        LONG index = 0;
        hr = tracks->Add(0, t->all[row].Get(), &index);
        if (FAILED(hr))
            return hr;
    }
    // Called only after every track is in its channel; its result is the function's result.
    return recording.NotifyTracksAvailable();
}

}  // namespace vora::adapter
