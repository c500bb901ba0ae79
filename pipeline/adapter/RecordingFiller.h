#pragma once
// Fills a recording from a parser's events: builds the channel layout at the start of the
// parse and adds every sample, state change, ECG complex and event-log entry to its track.
// Handlers that touch a track throw ComError on a failing call (E_POINTER when the layout
// is missing, the layout's own failure when it could not be completed).
#include <optional>

#include "interfaces/Storage.h"
#include "pipeline/adapter/ChannelLayout.h"
#include "pipeline/adapter/EcgComplex.h"
#include "pipeline/adapter/EventLogDocument.h"
#include "pipeline/adapter/HeaderDocument.h"
#include "pipeline/adapter/TransducerState.h"

namespace vora::adapter {

enum class HeartRateChannel { Fecg, Us1, Us2 };

class RecordingFiller {
  public:
    void SetRecording(ComPtr<IRecording> recording) { recording_ = std::move(recording); }
    const ComPtr<IRecording>& Recording() const { return recording_; }

    // The start of a parse: the channel layout. Returns the first failure.
    HRESULT BeginParse();
    void HeaderComplete(const HeaderInfo& h);

    void UA(LONG time, BYTE ua);
    void RR(HeartRateChannel channel, LONG time, SHORT rr);
    // S_OK, or E_FAIL when the complex cannot be created.
    HRESULT TQRS(LONG time, const EcgComplexValues& values);
    void MaternalHeartRate(LONG time, SHORT hr);
    void MaternalHeartRateDisplay(LONG time, BYTE hr);
    void Pause(LONG time, LONG onoff);
    void MarkerPressed(LONG time, VARIANT_BOOL pressed);

    // Connection events. The two mode switches of the older content versions answer E_FAIL
    // (and do nothing) from content version 9 on.
    HRESULT IUP(LONG time, VARIANT_BOOL on);
    HRESULT AECG(LONG time, VARIANT_BOOL on);
    void FecgConnected(LONG time, BYTE val);
    void US1Connected(LONG time, BYTE val);
    void US2Connected(LONG time, BYTE val);
    void UAConnected(LONG time, BYTE val);
    void SimpleConnection(TransducerSlot slot, LONG time, VARIANT_BOOL on);

    EventLogDocument& Events();
    HeaderDocument& Header();

  private:
    // Content versions from which the connection records carry the transducer kind.
    static constexpr ULONG kKindVersion = 9;

    const LayoutTracks& Tracks() const;
    void Flush(LONG time);
    ITrackByte& UaTrack(bool iup) const;

    ComPtr<IRecording> recording_;
    std::optional<HRESULT> layout_;  // the result of building the layout, once tried
    LayoutTracks tracks_;
    std::optional<EventLogDocument> events_;
    std::optional<HeaderDocument> header_;
    TransducerState transducers_;
    bool iupMode_ = false;
    bool aecgMode_ = false;
    ULONG contentVersion_ = 0;
};

}  // namespace vora::adapter
