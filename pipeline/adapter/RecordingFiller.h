#pragma once
// The adapter's sink on its parser: fills a recording from the parser's events. It builds
// the channel layout at the start of the parse and adds every sample, state change, ECG
// complex and event-log entry to its track; the events it does not show are ignored.
// Handlers that touch a track throw ComError on a failing call (E_POINTER when the layout
// is missing, the layout's own failure when it could not be completed).
//
// The sink holds neither the parser nor the adapter, so the parser's connection point
// (which holds the sink) makes no reference cycle; the adapter ends the subscription when
// it goes away, and the sink ends it itself at the end of the parse.
#include <optional>

#include "interfaces/Storage.h"
#include "interfaces/VorParser.h"
#include "pipeline/adapter/ChannelLayout.h"
#include "pipeline/adapter/EcgComplex.h"
#include "pipeline/adapter/EventLogDocument.h"
#include "pipeline/adapter/HeaderDocument.h"
#include "pipeline/adapter/IgnoredParserEvents.h"
#include "pipeline/adapter/TransducerState.h"
#include "platform/com/ComObject.h"
#include "platform/com/ConnectionPoint.h"

namespace vora::adapter {

class RecordingFiller final : public ComObject<RecordingFiller, IgnoredParserEvents> {
  public:
    void SetRecording(ComPtr<IRecording> recording) { recording_ = std::move(recording); }
    const ComPtr<IRecording>& Recording() const { return recording_; }

    // The parser and the point the sink is connected to under cookie. Both stay alive while
    // the adapter that made the subscription lives (it holds the parser), and the parser
    // is alive during each of its calls.
    void Subscribed(IVoraParser* parser, IConnectionPoint* point, DWORD cookie);
    // Ends the subscription, once; the result of the point's Unadvise.
    HRESULT Unsubscribe();

    // The channel layout; returns the first failure.
    HRESULT VorParseBegin() override;
    HRESULT VorHeaderComplete() override;
    // Ends the subscription; S_OK whatever that gives.
    HRESULT VorParseEnd() override;

    HRESULT VorUA(LONG time, BYTE ua) override;
    HRESULT VorRRFECG(LONG time, SHORT rr) override;
    HRESULT VorRRUS1(LONG time, SHORT rr) override;
    HRESULT VorRRUS2(LONG time, SHORT rr) override;
    // E_POINTER for a null complex; E_FAIL when the complex object cannot be created.
    HRESULT VorTQRS(LONG time, INT tqrs, INT bp, INT stOffset, INT stSlope, SHORT qrsAmplitude,
                    const SHORT* complex) override;
    HRESULT VorVSMMHR(LONG time, SHORT hr) override;
    HRESULT VorVSMMHRDisplay(LONG time, BYTE hr) override;
    HRESULT VorPause(LONG time, INT onoff) override;
    HRESULT VorEventMarkerPressed(LONG time, VARIANT_BOOL boolVal) override;

    // Connection events. The two mode switches of the older content versions answer E_FAIL
    // (and do nothing) from content version 9 on.
    HRESULT VorIUP(LONG time, VARIANT_BOOL boolVal) override;
    HRESULT VorAECG(LONG time, VARIANT_BOOL boolVal) override;
    HRESULT VorFecgConnected(LONG time, BYTE val) override;
    HRESULT VorUS1Connected(LONG time, BYTE val) override;
    HRESULT VorUS2Connected(LONG time, BYTE val) override;
    HRESULT VorUAConnected(LONG time, BYTE val) override;
    HRESULT VorTelemetryConnected(LONG time, VARIANT_BOOL boolVal) override;
    HRESULT VorEventMarkerConnected(LONG time, VARIANT_BOOL boolVal) override;
    HRESULT VorVitalsignsMonitorConnected(LONG time, VARIANT_BOOL boolVal) override;

    // The header document.
    HRESULT VorRoomId(LONG time, BYTE idVal) override;
    HRESULT VorPatientDataName(LONG time, const Bstr& data) override;
    HRESULT VorPatientDataId(LONG time, const Bstr& data) override;
    HRESULT VorPatientDataOther(LONG time, const Bstr& data) override;

    // The event-log document.
    HRESULT VorEventUser(LONG time, INT serial, EEventStatus status,
                         const Bstr& eventtext) override;
    HRESULT VorEventBreech(LONG time, INT serial, EEventStatus status, INT endtime,
                           const Bstr& eventtext, BYTE ackMode, INT ackTime, const Bstr& ackId,
                           const Bstr& ackNote) override;
    HRESULT VorEventCheckElectrode(LONG time, INT serial, EEventStatus status, INT endtime,
                                   const Bstr& eventtext, BYTE ackMode, INT ackTime,
                                   const Bstr& ackId, const Bstr& ackNote) override;
    HRESULT VorEventNoVariability(LONG time, INT serial, EEventStatus status, INT endtime,
                                  const Bstr& eventtext) override;
    HRESULT VorEventSystemPause(LONG time, INT serial, EEventStatus status, INT endtime,
                                const Bstr& eventtext) override;
    HRESULT VorEventTransducersConnected(LONG time, INT serial, EEventStatus status,
                                         VARIANT_BOOL fecg, VARIANT_BOOL aecg, VARIANT_BOOL us1,
                                         VARIANT_BOOL us2, VARIANT_BOOL toco, VARIANT_BOOL iup,
                                         const Bstr& eventtext) override;
    HRESULT VorEventBaselineRaise(LONG time, INT serial, EEventStatus status, INT endtime,
                                  BYTE minBaseline10, BYTE maxBaseline, const Bstr& eventtext,
                                  BYTE ackMode, INT ackTime, const Bstr& ackId,
                                  const Bstr& ackNote) override;
    HRESULT VorEventEpisodicTQRSRaise(LONG time, INT serial, EEventStatus status, INT endtime,
                                      BYTE baseline10, BYTE maxTQRS, const Bstr& eventtext,
                                      BYTE ackMode, INT ackTime, const Bstr& ackId,
                                      const Bstr& ackNote) override;
    HRESULT VorEventBiphasicTQRS(LONG time, INT serial, EEventStatus status, INT endtime,
                                 BYTE level, BYTE num, const Bstr& eventtext, BYTE ackMode,
                                 INT ackTime, const Bstr& ackId, const Bstr& ackNote) override;
    HRESULT VorEventBaselineMissing(LONG time, INT serial, EEventStatus status, INT endtime,
                                    const Bstr& eventtext) override;
    HRESULT VorEventUnspecified(LONG time, INT serial, EEventStatus status, SHORT eventType,
                                INT endtime, const Bstr& eventtext, VARIANT_BOOL bold, BYTE ackMode,
                                INT ackTime, const Bstr& ackId, const Bstr& ackNote) override;
    HRESULT VorParseWarning(LONG time, const Bstr& text) override;

  private:
    friend class ComObject<RecordingFiller, IgnoredParserEvents>;
    RecordingFiller() = default;

    // Content versions from which the connection records carry the transducer kind.
    static constexpr ULONG kKindVersion = 9;

    HeaderInfo ReadHeader() const;
    const LayoutTracks& Tracks() const;
    EventLogDocument& Events();
    HeaderDocument& Header();
    void Flush(LONG time);
    ITrackByte& UaTrack(bool iup) const;
    HRESULT AddHeartRate(ITrackShort& track, LONG time, SHORT rr);
    HRESULT SetSlot(TransducerSlot slot, LONG time, VARIANT_BOOL on);

    ComPtr<IRecording> recording_;
    IVoraParser* parser_ = nullptr;
    IConnectionPoint* point_ = nullptr;
    DWORD cookie_ = 0;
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
