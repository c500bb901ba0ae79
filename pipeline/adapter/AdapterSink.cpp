/*
 * Implements the parser event sink: each handler unpacks its arguments into the filler's types
 * (channels, event keys, Acknowledgement, EcgComplexValues, HeaderInfo) and calls the matching
 * RecordingFiller method, or one on its Header() or Events() part. Subscribed stores the
 * connection that Unsubscribe later undoes, and ReadHeader pulls the header properties back from
 * the stored parser when the header-complete event arrives. Most handlers return S_OK whatever the
 * filler does; VorParseBegin, VorTQRS, VorIUP and VorAECG pass the filler's HRESULT back to the
 * parser.
 */
#include "pipeline/adapter/AdapterSink.h"

#include <algorithm>

#include "interfaces/RecordingContract.h"
#include "pipeline/adapter/ComError.h"

namespace vora::adapter {

namespace {

namespace ev = recording::xml::events;
namespace hd = recording::xml::header;

// Packs the four trailing acknowledgement arguments shared by the acknowledged events, in the
// order mode, time, id, note, so every handler builds it the same way.
Acknowledgement Ack(BYTE mode, INT time, const Bstr& id, const Bstr& note) {
    return Acknowledgement{mode, time, id, note};
}

}  // namespace

// Plain pointer copies: no reference is taken here, so the sink relies on the subscriber keeping
// the parser and point alive until Unsubscribe.
void AdapterSink::Subscribed(IVoraParser* parser, IConnectionPoint* point, DWORD cookie) {
    parser_ = parser;
    point_ = point;
    cookie_ = cookie;
}

HRESULT AdapterSink::Unsubscribe() {
    // Clearing point_ before Unadvise means a second call, for example from the adapter after
    // VorParseEnd already ran, returns S_OK without a second Unadvise; cookie_ is left as it is
    // and is not read again while point_ is null.
    IConnectionPoint* point = std::exchange(point_, nullptr);
    // With parser_ cleared, a later ReadHeader throws E_POINTER instead of calling a parser the
    // sink no longer tracks.
    parser_ = nullptr;
    return point ? point->Unadvise(cookie_) : S_OK;
}

HRESULT AdapterSink::VorParseBegin() {
    // The filler's result goes back to the parser unchanged.
    return filler_.BeginParse();
}

HRESULT AdapterSink::VorParseEnd() {
    // The parse is over, so the subscription ends here; Unadvise's result is dropped and the
    // parser always sees S_OK.
    Unsubscribe();
    return S_OK;
}

HeaderInfo AdapterSink::ReadHeader() const {
    // parser_ is set only between Subscribed and Unsubscribe; outside that window there is nothing
    // to read from.
    if (!parser_)
        throw ComError(E_POINTER);
    IVoraParser& p = *parser_;
    HeaderInfo h;
    // Each property is read straight into its HeaderInfo field, in this order, with every getter's
    // HRESULT handed to Check.
    Check(p.get_HeaderVersion(&h.headerVersion));
    Check(p.get_ContentVersion(&h.contentVersion));
    Check(p.get_FileSource(&h.fileSource));
    Check(p.get_CaseName(&h.caseName));
    Check(p.get_FileSourceString(&h.fileSourceString));
    Check(p.get_SoftwareVersionId(&h.softwareVersionId));
    Check(p.get_SoftwareVersionIdString(&h.softwareVersionIdString));
    Check(p.get_DspSoftwareVersionId(&h.dspSoftwareVersionId));
    Check(p.get_DspSoftwareVersionIdString(&h.dspSoftwareVersionIdString));
    Check(p.get_DspHardwareVersionId(&h.dspHardwareVersionId));
    Check(p.get_DspHardwareVersionIdString(&h.dspHardwareVersionIdString));
    Check(p.get_EthernetId(&h.ethernetId));
    Check(p.get_GuidString(&h.guidString));
    Check(p.get_StartTime(&h.startTime));
    Check(p.get_SetupInfoString(&h.setupInfo));
    return h;
}

HRESULT AdapterSink::VorHeaderComplete() {
    // The header is read at this moment, after the parser has announced it complete, and the
    // filled HeaderInfo reaches the filler in one call.
    filler_.HeaderComplete(ReadHeader());
    return S_OK;
}

HRESULT AdapterSink::VorUA(LONG time, BYTE ua) {
    filler_.UA(time, ua);
    return S_OK;
}

HRESULT AdapterSink::VorRRFECG(LONG time, SHORT rr) {
    // The three RR handlers share one filler method and differ only in the HeartRateChannel they
    // pass, here Fecg.
    filler_.RR(HeartRateChannel::Fecg, time, rr);
    return S_OK;
}

HRESULT AdapterSink::VorRRUS1(LONG time, SHORT rr) {
    filler_.RR(HeartRateChannel::Us1, time, rr);
    return S_OK;
}

HRESULT AdapterSink::VorRRUS2(LONG time, SHORT rr) {
    filler_.RR(HeartRateChannel::Us2, time, rr);
    return S_OK;
}

HRESULT AdapterSink::VorTQRS(LONG time, INT tqrs, INT bp, INT stOffset, INT stSlope,
                             SHORT qrsAmplitude, const SHORT* complex) {
    // A null sample pointer is rejected before anything reaches the filler, so no partial complex
    // is recorded.
    if (!complex)
        return E_POINTER;
    // The complex array starts value-initialised and is then filled whole from the caller's
    // buffer.
    EcgComplexValues v{tqrs, bp, stOffset, stSlope, qrsAmplitude, {}};
    // Reads exactly kEcgComplexSamples SHORTs, so the parser's buffer must hold at least that
    // many.
    std::copy_n(complex, kEcgComplexSamples, v.complex.begin());
    return filler_.TQRS(time, v);
}

HRESULT AdapterSink::VorIUP(LONG time, VARIANT_BOOL boolVal) {
    // Unlike most handlers, IUP and AECG return the filler's HRESULT to the parser.
    return filler_.IUP(time, boolVal);
}

HRESULT AdapterSink::VorAECG(LONG time, VARIANT_BOOL boolVal) {
    return filler_.AECG(time, boolVal);
}

HRESULT AdapterSink::VorFecgConnected(LONG time, BYTE val) {
    filler_.FecgConnected(time, val);
    return S_OK;
}

HRESULT AdapterSink::VorUS1Connected(LONG time, BYTE val) {
    filler_.US1Connected(time, val);
    return S_OK;
}

HRESULT AdapterSink::VorUS2Connected(LONG time, BYTE val) {
    filler_.US2Connected(time, val);
    return S_OK;
}

HRESULT AdapterSink::VorUAConnected(LONG time, BYTE val) {
    filler_.UAConnected(time, val);
    return S_OK;
}

HRESULT AdapterSink::VorTelemetryConnected(LONG time, VARIANT_BOOL boolVal) {
    // Telemetry, event-marker and vital-signs-monitor connections share SimpleConnection and are
    // told apart by the ts constant passed first.
    filler_.SimpleConnection(tsTelemetry, time, boolVal);
    return S_OK;
}

HRESULT AdapterSink::VorEventMarkerConnected(LONG time, VARIANT_BOOL boolVal) {
    filler_.SimpleConnection(tsEvm, time, boolVal);
    return S_OK;
}

HRESULT AdapterSink::VorVitalsignsMonitorConnected(LONG time, VARIANT_BOOL boolVal) {
    filler_.SimpleConnection(tsVsm, time, boolVal);
    return S_OK;
}

HRESULT AdapterSink::VorEventMarkerPressed(LONG time, VARIANT_BOOL boolVal) {
    filler_.MarkerPressed(time, boolVal);
    return S_OK;
}

HRESULT AdapterSink::VorVSMMHR(LONG time, SHORT ua) {
    filler_.MaternalHeartRate(time, ua);
    return S_OK;
}

HRESULT AdapterSink::VorVSMMHRDisplay(LONG time, BYTE hr) {
    filler_.MaternalHeartRateDisplay(time, hr);
    return S_OK;
}

HRESULT AdapterSink::VorPause(LONG time, INT onoff) {
    filler_.Pause(time, onoff);
    return S_OK;
}

HRESULT AdapterSink::VorRoomId(LONG time, BYTE idVal) {
    // Room id and patient data go to the filler's header part, not to its events.
    filler_.Header().Room(time, idVal);
    return S_OK;
}

HRESULT AdapterSink::VorPatientDataName(LONG time, const Bstr& data) {
    // The three patient handlers differ only in the header key, here kPatientName, that labels the
    // text.
    filler_.Header().Patient(hd::kPatientName, time, data);
    return S_OK;
}

HRESULT AdapterSink::VorPatientDataId(LONG time, const Bstr& data) {
    filler_.Header().Patient(hd::kPatientId, time, data);
    return S_OK;
}

HRESULT AdapterSink::VorPatientDataOther(LONG time, const Bstr& data) {
    filler_.Header().Patient(hd::kPatientOther, time, data);
    return S_OK;
}

HRESULT AdapterSink::VorEventUser(LONG time, INT serial, EEventStatus status,
                                  const Bstr& eventtext) {
    // Time, serial and status form the common event prefix, built in place as a braced triple for
    // every event kind.
    filler_.Events().User({time, serial, status}, eventtext);
    return S_OK;
}

HRESULT AdapterSink::VorEventBreech(LONG time, INT serial, EEventStatus status, INT endtime,
                                    const Bstr& eventtext, BYTE ackMode, INT ackTime,
                                    const Bstr& ackId, const Bstr& ackNote) {
    // Breech and check-electrode events carry an end time and an acknowledgement, so they use
    // Acknowledged with their own event key.
    filler_.Events().Acknowledged(ev::kBreech, {time, serial, status}, endtime, eventtext,
                                  Ack(ackMode, ackTime, ackId, ackNote));
    return S_OK;
}

HRESULT AdapterSink::VorEventCheckElectrode(LONG time, INT serial, EEventStatus status, INT endtime,
                                            const Bstr& eventtext, BYTE ackMode, INT ackTime,
                                            const Bstr& ackId, const Bstr& ackNote) {
    filler_.Events().Acknowledged(ev::kCheckElectrode, {time, serial, status}, endtime, eventtext,
                                  Ack(ackMode, ackTime, ackId, ackNote));
    return S_OK;
}

HRESULT AdapterSink::VorEventNoVariability(LONG time, INT serial, EEventStatus status, INT endtime,
                                           const Bstr& eventtext) {
    // No-variability, system-pause and baseline-missing events have an end time but no
    // acknowledgement, so they go through Ended.
    filler_.Events().Ended(ev::kNoVariability, {time, serial, status}, endtime, eventtext);
    return S_OK;
}

HRESULT AdapterSink::VorEventSystemPause(LONG time, INT serial, EEventStatus status, INT endtime,
                                         const Bstr& eventtext) {
    filler_.Events().Ended(ev::kSystemPause, {time, serial, status}, endtime, eventtext);
    return S_OK;
}

HRESULT AdapterSink::VorEventBaselineMissing(LONG time, INT serial, EEventStatus status,
                                             INT endtime, const Bstr& eventtext) {
    filler_.Events().Ended(ev::kBaselineMissing, {time, serial, status}, endtime, eventtext);
    return S_OK;
}

HRESULT AdapterSink::VorEventTransducersConnected(LONG time, INT serial, EEventStatus status,
                                                  VARIANT_BOOL fecg, VARIANT_BOOL aecg,
                                                  VARIANT_BOOL us1, VARIANT_BOOL us2,
                                                  VARIANT_BOOL toco, VARIANT_BOOL iup,
                                                  const Bstr& eventtext) {
    // The filler receives these by position only, so the order fecg, aecg, us1, us2, toco, iup is
    // the contract between the two.
    const VARIANT_BOOL connected[6] = {fecg, aecg, us1, us2, toco, iup};
    filler_.Events().TransducersConnected({time, serial, status}, connected, eventtext);
    return S_OK;
}

HRESULT AdapterSink::VorEventBaselineRaise(LONG time, INT serial, EEventStatus status, INT endtime,
                                           BYTE minBaseline10, BYTE maxBaseline,
                                           const Bstr& eventtext, BYTE ackMode, INT ackTime,
                                           const Bstr& ackId, const Bstr& ackNote) {
    // StEvent takes two keyed byte attributes: for a baseline raise, minBaseline10 is written
    // under kMinBaseline10 and maxBaseline under kMaxBaseline, and the other ST handlers pass
    // their own key pairs.
    filler_.Events().StEvent(ev::kBaselineRaise, {time, serial, status}, endtime,
                             ev::kMinBaseline10, minBaseline10, ev::kMaxBaseline, maxBaseline,
                             eventtext, Ack(ackMode, ackTime, ackId, ackNote));
    return S_OK;
}

HRESULT AdapterSink::VorEventEpisodicTQRSRaise(LONG time, INT serial, EEventStatus status,
                                               INT endtime, BYTE baseline10, BYTE maxTQRS,
                                               const Bstr& eventtext, BYTE ackMode, INT ackTime,
                                               const Bstr& ackId, const Bstr& ackNote) {
    filler_.Events().StEvent(ev::kEpisodicTqrsRaise, {time, serial, status}, endtime,
                             ev::kBaseline10, baseline10, ev::kMaxTqrs, maxTQRS, eventtext,
                             Ack(ackMode, ackTime, ackId, ackNote));
    return S_OK;
}

HRESULT AdapterSink::VorEventBiphasicTQRS(LONG time, INT serial, EEventStatus status, INT endtime,
                                          BYTE level, BYTE num, const Bstr& eventtext, BYTE ackMode,
                                          INT ackTime, const Bstr& ackId, const Bstr& ackNote) {
    filler_.Events().StEvent(ev::kBiphasicTqrs, {time, serial, status}, endtime, ev::kLevel, level,
                             ev::kNum, num, eventtext, Ack(ackMode, ackTime, ackId, ackNote));
    return S_OK;
}

HRESULT AdapterSink::VorEventUnspecified(LONG time, INT serial, EEventStatus status,
                                         SHORT eventType, INT endtime, const Bstr& eventtext,
                                         VARIANT_BOOL bold, BYTE ackMode, INT ackTime,
                                         const Bstr& ackId, const Bstr& ackNote) {
    // The parser's own eventType and bold flag are passed through, since no fixed event key
    // applies to this kind.
    filler_.Events().Unspecified({time, serial, status}, eventType, endtime, eventtext, bold,
                                 Ack(ackMode, ackTime, ackId, ackNote));
    return S_OK;
}

HRESULT AdapterSink::VorParseWarning(LONG time, const Bstr& text) {
    // Parse warnings are recorded as events with only a time and a text.
    filler_.Events().Warning(time, text);
    return S_OK;
}

}  // namespace vora::adapter
