/*
 * Declares the sink object that overrides the parser's event interface. Handlers with inline
 * bodies ignore their arguments and return S_OK; the others are defined out of line. Construction
 * is private and open only to ComObject, so instances come from that base's creation path. State
 * is one filler plus the connection details recorded by Subscribed: the parser to read the header
 * from, the point to unadvise and the cookie for it.
 */
#pragma once
// The adapter's ear on its parser: every _IVoraParserEvents call goes to the recording
// filler. The sink holds neither the parser nor the adapter, so the parser's connection
// point (which holds the sink) makes no reference cycle; the adapter ends the subscription
// when it goes away, and the sink ends it itself at the end of the parse.
#include "interfaces/VorParser.h"
#include "pipeline/adapter/RecordingFiller.h"
#include "platform/com/ComObject.h"
#include "platform/com/ConnectionPoint.h"

namespace vora::adapter {

// Implements only _IVoraParserEvents, through ComObject parameterised on this class.
class AdapterSink final : public ComObject<AdapterSink, _IVoraParserEvents> {
  public:
    // Returns the filler by reference, so the caller can read what the parse produced from the
    // same object the handlers fill.
    RecordingFiller& Filler() { return filler_; }

    // The parser and the point the sink is connected to under cookie. Both stay alive while
    // the adapter that made the subscription lives (it holds the parser), and the parser
    // is alive during each of its calls.
    void Subscribed(IVoraParser* parser, IConnectionPoint* point, DWORD cookie);
    // Ends the subscription, once; the result of the point's Unadvise.
    HRESULT Unsubscribe();

    HRESULT VorUA(LONG time, BYTE ua) override;
    HRESULT VorRRFECG(LONG time, SHORT rr) override;
    HRESULT VorRRUS1(LONG time, SHORT rr) override;
    HRESULT VorRRUS2(LONG time, SHORT rr) override;
    HRESULT VorTQRS(LONG time, INT tqrs, INT bp, INT stOffset, INT stSlope, SHORT qrsAmplitude,
                    const SHORT* complex) override;
    // Signals with empty bodies are accepted and discarded; recording one means giving it an
    // out-of-line body that calls the filler.
    HRESULT VorSingleComplex(LONG, const SHORT*) override { return S_OK; }
    HRESULT VorUS1QBar(LONG, BYTE) override { return S_OK; }
    HRESULT VorUS2QBar(LONG, BYTE) override { return S_OK; }
    HRESULT VorSaturated(LONG, VARIANT_BOOL) override { return S_OK; }
    HRESULT VorHighScalpLevel(LONG, VARIANT_BOOL) override { return S_OK; }
    HRESULT VorHighSkinLevel(LONG, VARIANT_BOOL) override { return S_OK; }
    HRESULT VorLowLevel(LONG, VARIANT_BOOL) override { return S_OK; }
    HRESULT VorLowQRS(LONG, VARIANT_BOOL) override { return S_OK; }
    HRESULT VorHighP(LONG, VARIANT_BOOL) override { return S_OK; }
    HRESULT VorNoVariability(LONG, VARIANT_BOOL) override { return S_OK; }
    HRESULT VorEcgPoints(LONG, BYTE) override { return S_OK; }
    HRESULT VorPvrCounter(LONG, BYTE) override { return S_OK; }
    HRESULT VorHrQuality(LONG, BYTE) override { return S_OK; }
    HRESULT VorEcgQuality(LONG, BYTE) override { return S_OK; }
    HRESULT VorCentrePointR(LONG, VARIANT_BOOL) override { return S_OK; }
    HRESULT VorIUP(LONG time, VARIANT_BOOL boolVal) override;
    HRESULT VorBreech(LONG, VARIANT_BOOL) override { return S_OK; }
    HRESULT VorTNS(LONG, VARIANT_BOOL) override { return S_OK; }
    HRESULT VorFecgQBar(LONG, BYTE) override { return S_OK; }
    HRESULT VorFecgConnected(LONG time, BYTE val) override;
    HRESULT VorUS1Connected(LONG time, BYTE val) override;
    HRESULT VorUS2Connected(LONG time, BYTE val) override;
    HRESULT VorUAConnected(LONG time, BYTE val) override;
    HRESULT VorAECG(LONG time, VARIANT_BOOL boolVal) override;
    HRESULT VorTelemetryConnected(LONG time, VARIANT_BOOL boolVal) override;
    HRESULT VorEventMarkerConnected(LONG time, VARIANT_BOOL boolVal) override;
    HRESULT VorEventMarkerPressed(LONG time, VARIANT_BOOL boolVal) override;
    HRESULT VorVitalsignsMonitorConnected(LONG time, VARIANT_BOOL boolVal) override;
    HRESULT VorRoomId(LONG time, BYTE idVal) override;
    HRESULT VorPause(LONG time, INT onoff) override;
    // Case end is ignored; the subscription ends on VorParseEnd instead.
    HRESULT VorCaseEnd(LONG) override { return S_OK; }
    HRESULT VorPatientDataName(LONG time, const Bstr& data) override;
    HRESULT VorPatientDataId(LONG time, const Bstr& data) override;
    HRESULT VorPatientDataOther(LONG time, const Bstr& data) override;
    // Event handlers pass time, serial and status together, along with their texts, to the
    // filler's Events() part.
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
    HRESULT VorVSMMHR(LONG time, SHORT ua) override;
    // Temperature, SpO2 and blood pressure from the vital-signs monitor are dropped; only the
    // maternal heart rate and its display value are kept.
    HRESULT VorVSMTemp(LONG, VARIANT_BOOL, SHORT, VARIANT_BOOL) override { return S_OK; }
    HRESULT VorVSMSPO2(LONG, BYTE) override { return S_OK; }
    HRESULT VorVSMNIBP(LONG, SHORT, SHORT, SHORT, SHORT) override { return S_OK; }
    HRESULT VorVSMMHRDisplay(LONG time, BYTE hr) override;
    // Header reading depends on the parser recorded by Subscribed, so it only works while a
    // subscription is recorded.
    HRESULT VorHeaderComplete() override;
    HRESULT VorParseBegin() override;
    // Ends the subscription as well as the parse.
    HRESULT VorParseEnd() override;
    HRESULT VorParseWarning(LONG time, const Bstr& text) override;
    // Chunk boundaries carry nothing the filler records.
    HRESULT VorChunkBegin(LONG) override { return S_OK; }
    HRESULT VorChunkEnd(LONG) override { return S_OK; }

  private:
    friend class ComObject<AdapterSink, _IVoraParserEvents>;
    // Private and defaulted: only the befriended ComObject base can construct the sink, so it
    // always starts with no connection and a default-constructed filler.
    AdapterSink() = default;

    // Pulls every header property from parser_ and throws ComError(E_POINTER) when no parser is
    // recorded.
    HeaderInfo ReadHeader() const;

    // Owned by value, so the filler lives exactly as long as the sink.
    RecordingFiller filler_;
    // Non-owning; null before Subscribed and after Unsubscribe.
    IVoraParser* parser_ = nullptr;
    // Non-owning; nulled by Unsubscribe before Unadvise, which is what limits Unsubscribe to one
    // Unadvise.
    IConnectionPoint* point_ = nullptr;
    // Only meaningful while point_ is non-null.
    DWORD cookie_ = 0;
};

}  // namespace vora::adapter
