/*
 * Turns parser callbacks into writes on the recording. VorParseBegin builds the channel layout and
 * the event-log and header documents, and VorHeaderComplete writes the header and the tracks'
 * start times. After that, the sample, connection and event handlers add to the tracks and
 * documents. Every track access goes through Tracks(), which throws ComError until the layout has
 * been built. Connection handlers only update transducers_, whose changes reach the event log when
 * a later UA or heart-rate sample calls Flush; contentVersion_ from the header picks the older or
 * newer connection encoding.
 */
#include "pipeline/adapter/RecordingFiller.h"

#include <algorithm>
#include <utility>

#include "interfaces/RecordingContract.h"
#include "pipeline/adapter/ComError.h"
#include "pipeline/adapter/RecordValues.h"

namespace vora::adapter {

namespace {

namespace ev = recording::xml::events;
namespace hd = recording::xml::header;

// Pen-up value for both UA tracks: input UA values 0xFE and 0xFF map to it, and VorUAConnected
// writes it to end the track being left.
constexpr BYTE kUaPenUp = 255;

Acknowledgement Ack(BYTE mode, INT time, const Bstr& id, const Bstr& note) {
    return Acknowledgement{mode, time, id, note};
}

}  // namespace

// Kept as raw pointers, so the sink takes no reference; Unsubscribe clears parser_ and point_,
// after which ReadHeader throws E_POINTER.
void RecordingFiller::Subscribed(IVoraParser* parser, IConnectionPoint* point, DWORD cookie) {
    parser_ = parser;
    point_ = point;
    cookie_ = cookie;
}

HRESULT RecordingFiller::Unsubscribe() {
    // Clearing point_ before Unadvise makes a second call, such as the adapter's after
    // VorParseEnd, return S_OK without calling Unadvise again.
    IConnectionPoint* point = std::exchange(point_, nullptr);
    parser_ = nullptr;
    return point ? point->Unadvise(cookie_) : S_OK;
}

HRESULT RecordingFiller::VorParseBegin() {
    // Without a recording the result is E_POINTER; either way layout_ keeps it, so every later
    // Tracks() call rethrows the same failure.
    HRESULT hr = recording_ ? CreateChannelLayout(*recording_, &tracks_) : E_POINTER;
    layout_ = hr;
    // The documents are created only on success, so they are engaged exactly when Tracks() returns
    // instead of throwing.
    if (SUCCEEDED(hr)) {
        events_.emplace(tracks_.events);
        header_.emplace(tracks_.header);
    }
    return hr;
}

HRESULT RecordingFiller::VorParseEnd() {
    Unsubscribe();
    return S_OK;
}

const LayoutTracks& RecordingFiller::Tracks() const {
    // E_POINTER when VorParseBegin has not run; otherwise Check rethrows the stored layout
    // failure, if there was one.
    if (!layout_)
        throw ComError(E_POINTER);
    Check(*layout_);
    return tracks_;
}

EventLogDocument& RecordingFiller::Events() {
    // Called only for its check: once it returns, events_ is engaged and the dereference below is
    // valid.
    Tracks();
    return *events_;
}

HeaderDocument& RecordingFiller::Header() {
    Tracks();
    return *header_;
}

HeaderInfo RecordingFiller::ReadHeader() const {
    if (!parser_)
        throw ComError(E_POINTER);
    IVoraParser& p = *parser_;
    // Each getter's failure throws through Check at once, so a HeaderInfo is returned only when
    // all fifteen values were read.
    HeaderInfo h;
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

HRESULT RecordingFiller::VorHeaderComplete() {
    const HeaderInfo h = ReadHeader();
    const LayoutTracks& t = Tracks();
    XmlEventBuilder header = header_->BeginHeader(h);
    // From here on the connection handlers decode transducer kinds when this is kKindVersion or
    // more; before the header it is 0, so the older encoding applies.
    contentVersion_ = h.contentVersion;
    recording_->put_Title(Bstr("VORA Recording " + h.caseName.Str()));
    header_->AddSource(header, h);
    // Puts 1 at time 0 on the time-slice track, the same track VorPause writes to.
    Check(t.timeSlices->AddEvent(0, 1));
    // Only rows flagged startTime in kChannelLayout take the header's start time, and they must be
    // set before FinishHeader writes the start-time child.
    for (int row = 0; row < kLayoutRows; ++row) {
        if (kChannelLayout[row].startTime)
            Check(t.all[row]->put_StartTime(h.startTime));
    }
    header_->FinishHeader(header, h);
    return S_OK;
}

void RecordingFiller::Flush(LONG time) {
    // Connection changes wait in transducers_ until a sample handler calls this; Due(time) decides
    // whether the pending ones are written now, in slot order.
    if (!transducers_.Due(time))
        return;
    for (const TransducerChange& change : transducers_.Flush(time))
        Events().Transducer(change);
}

ITrackByte& RecordingFiller::UaTrack(bool iup) const {
    return iup ? *Tracks().iup : *Tracks().toco;
}

HRESULT RecordingFiller::VorUA(LONG time, BYTE ua) {
    const LayoutTracks& t = Tracks();
    Flush(time);
    // Both pen-up codes end both curves, whatever the mode; any other value goes only to the
    // current mode's track, e.g. 40 in toco mode is added to toco alone.
    if (ua == 0xFE || ua == 0xFF) {
        Check(t.toco->AddEvent(time, kUaPenUp));
        Check(t.iup->AddEvent(time, kUaPenUp));
    } else {
        Check(UaTrack(iupMode_).AddEvent(time, ua));
    }
    return S_OK;
}

// Flushes connection changes, then adds the rate, e.g. rr 400 ms gives 60000/400 + 0.5 = 150.5,
// stored as 150; rr 0 gives the pen-up -1.
HRESULT RecordingFiller::AddHeartRate(ITrackShort& track, LONG time, SHORT rr) {
    Flush(time);
    Check(track.AddEvent(time, HeartRateFromInterval(rr)));
    return S_OK;
}

HRESULT RecordingFiller::VorRRFECG(LONG time, SHORT rr) {
    return AddHeartRate(*Tracks().fecg, time, rr);
}

HRESULT RecordingFiller::VorRRUS1(LONG time, SHORT rr) {
    return AddHeartRate(*Tracks().us1, time, rr);
}

HRESULT RecordingFiller::VorRRUS2(LONG time, SHORT rr) {
    return AddHeartRate(*Tracks().us2, time, rr);
}

HRESULT RecordingFiller::VorTQRS(LONG time, INT tqrs, INT bp, INT stOffset, INT stSlope,
                                 SHORT qrsAmplitude, const SHORT* complex) {
    if (!complex)
        return E_POINTER;
    EcgComplexValues v{tqrs, bp, stOffset, stSlope, qrsAmplitude, {}};
    // copy_n reads exactly kEcgComplexSamples values, so the caller's array must hold at least
    // that many.
    std::copy_n(complex, kEcgComplexSamples, v.complex.begin());
    const LayoutTracks& t = Tracks();
    ComPtr<EcgComplex> object = EcgComplex::CreateObject();
    if (!object)
        return E_FAIL;
    object->Fill(v);
    Check(t.ecgAverage->AddEvent(time, object->Identity()));
    return S_OK;
}

HRESULT RecordingFiller::VorVSMMHR(LONG time, SHORT hr) {
    Check(Tracks().mhr->AddEvent(time, hr));
    return S_OK;
}

HRESULT RecordingFiller::VorVSMMHRDisplay(LONG time, BYTE hr) {
    Check(Tracks().mhrDisplay->AddEvent(time, hr));
    return S_OK;
}

HRESULT RecordingFiller::VorPause(LONG time, INT onoff) {
    // Only the low byte of onoff is kept, e.g. 0x101 gives 1; VorHeaderComplete writes 1 at time 0
    // on the same track.
    Check(Tracks().timeSlices->AddEvent(time, static_cast<BYTE>(onoff & 0xFF)));
    return S_OK;
}

HRESULT RecordingFiller::VorEventMarkerPressed(LONG time, VARIANT_BOOL boolVal) {
    // Only a press reported as VARIANT_TRUE counts; it writes 1, 2 and 0 at the same time, in that
    // order, leaving the track at 0.
    if (boolVal != VARIANT_TRUE)
        return S_OK;
    ITrackByte& evm = *Tracks().evm;
    for (BYTE v : {1, 2, 0})
        Check(evm.AddEvent(time, v));
    return S_OK;
}

HRESULT RecordingFiller::VorIUP(LONG time, VARIANT_BOOL boolVal) {
    if (contentVersion_ >= kKindVersion)
        return E_FAIL;
    iupMode_ = boolVal == VARIANT_TRUE;
    // The connected state moves to the new mode's slot and the other slot is cleared, e.g. toco
    // connected, then IUP switched on, gives iup connected and toco not.
    bool connected = transducers_.Current(tsToco) || transducers_.Current(tsIup);
    transducers_.Set(iupMode_ ? tsIup : tsToco, connected, time);
    transducers_.Set(iupMode_ ? tsToco : tsIup, false, time);
    return S_OK;
}

HRESULT RecordingFiller::VorAECG(LONG time, VARIANT_BOOL boolVal) {
    if (contentVersion_ >= kKindVersion)
        return E_FAIL;
    aecgMode_ = boolVal == VARIANT_TRUE;
    // Same move as VorIUP between the fetal ECG slots: the mode's slot inherits the state either
    // slot had, and the other slot is cleared.
    bool connected = transducers_.Current(tsFecg) || transducers_.Current(tsAecg);
    transducers_.Set(aecgMode_ ? tsAecg : tsFecg, connected, time);
    transducers_.Set(aecgMode_ ? tsFecg : tsAecg, false, time);
    return S_OK;
}

HRESULT RecordingFiller::VorFecgConnected(LONG time, BYTE val) {
    // Older contents: any nonzero value connects the slot of the current ECG mode.
    if (contentVersion_ < kKindVersion) {
        transducers_.Set(aecgMode_ ? tsAecg : tsFecg, val != 0, time);
        return S_OK;
    }
    // Newer contents code the kind: 1 sets tsFecg, 2 tsFecg4Lead, 3 tsFecgT; tsAecg is always
    // cleared, and 0 or any other value leaves all four off.
    transducers_.Set(tsFecg, val == 1, time);
    transducers_.Set(tsAecg, false, time);
    transducers_.Set(tsFecgT, val == 3, time);
    transducers_.Set(tsFecg4Lead, val == 2, time);
    return S_OK;
}

HRESULT RecordingFiller::VorUS1Connected(LONG time, BYTE val) {
    // From kKindVersion on only 1 counts as connected, e.g. 2 gives off; before that, any nonzero
    // value does.
    transducers_.Set(tsUs1, contentVersion_ >= kKindVersion ? val == 1 : val != 0, time);
    return S_OK;
}

HRESULT RecordingFiller::VorUS2Connected(LONG time, BYTE val) {
    if (contentVersion_ < kKindVersion) {
        transducers_.Set(tsUs2, val != 0, time);
        return S_OK;
    }
    // 1 sets tsUs2 and 2 sets tsUsT; any other value clears both.
    transducers_.Set(tsUs2, val == 1, time);
    transducers_.Set(tsUsT, val == 2, time);
    return S_OK;
}

HRESULT RecordingFiller::VorUAConnected(LONG time, BYTE val) {
    if (contentVersion_ < kKindVersion) {
        // Older contents leave iupMode_ to VorIUP and set only the slot of the current mode.
        transducers_.Set(iupMode_ ? tsIup : tsToco, val != 0, time);
        return S_OK;
    }
    // 1 sets tsTocoQ10, 2 tsTocoQ20, 4 tsTocoT and 3 tsIup; each call clears the others, so 0
    // disconnects all four.
    transducers_.Set(tsTocoQ10, val == 1, time);
    transducers_.Set(tsTocoQ20, val == 2, time);
    transducers_.Set(tsTocoT, val == 4, time);
    transducers_.Set(tsIup, val == 3, time);
    // Only code 3 sends UA samples to the IUP track; e.g. 1 after 3 writes pen-up on iup at this
    // time, and later samples go to toco.
    const bool iup = val == 3;
    if (iup != iupMode_) {
        // Close the curve being left.
        Check(UaTrack(iupMode_).AddEvent(time, kUaPenUp));
        iupMode_ = iup;
    }
    return S_OK;
}

HRESULT RecordingFiller::SetSlot(TransducerSlot slot, LONG time, VARIANT_BOOL on) {
    // Only VARIANT_TRUE counts as on; any other value, not just VARIANT_FALSE, clears the slot.
    transducers_.Set(slot, on == VARIANT_TRUE, time);
    return S_OK;
}

HRESULT RecordingFiller::VorTelemetryConnected(LONG time, VARIANT_BOOL boolVal) {
    return SetSlot(tsTelemetry, time, boolVal);
}

HRESULT RecordingFiller::VorEventMarkerConnected(LONG time, VARIANT_BOOL boolVal) {
    return SetSlot(tsEvm, time, boolVal);
}

HRESULT RecordingFiller::VorVitalsignsMonitorConnected(LONG time, VARIANT_BOOL boolVal) {
    return SetSlot(tsVsm, time, boolVal);
}

// Header() throws ComError when the layout is missing or failed, as Events() does for the
// event-log handlers below.
HRESULT RecordingFiller::VorRoomId(LONG time, BYTE idVal) {
    Header().Room(time, idVal);
    return S_OK;
}

HRESULT RecordingFiller::VorPatientDataName(LONG time, const Bstr& data) {
    Header().Patient(hd::kPatientName, time, data);
    return S_OK;
}

HRESULT RecordingFiller::VorPatientDataId(LONG time, const Bstr& data) {
    Header().Patient(hd::kPatientId, time, data);
    return S_OK;
}

HRESULT RecordingFiller::VorPatientDataOther(LONG time, const Bstr& data) {
    Header().Patient(hd::kPatientOther, time, data);
    return S_OK;
}

HRESULT RecordingFiller::VorEventUser(LONG time, INT serial, EEventStatus status,
                                      const Bstr& eventtext) {
    // The time, serial and status form the common part of the entry, here and in the other event
    // handlers.
    Events().User({time, serial, status}, eventtext);
    return S_OK;
}

HRESULT RecordingFiller::VorEventBreech(LONG time, INT serial, EEventStatus status, INT endtime,
                                        const Bstr& eventtext, BYTE ackMode, INT ackTime,
                                        const Bstr& ackId, const Bstr& ackNote) {
    Events().Acknowledged(ev::kBreech, {time, serial, status}, endtime, eventtext,
                          Ack(ackMode, ackTime, ackId, ackNote));
    return S_OK;
}

HRESULT RecordingFiller::VorEventCheckElectrode(LONG time, INT serial, EEventStatus status,
                                                INT endtime, const Bstr& eventtext, BYTE ackMode,
                                                INT ackTime, const Bstr& ackId,
                                                const Bstr& ackNote) {
    Events().Acknowledged(ev::kCheckElectrode, {time, serial, status}, endtime, eventtext,
                          Ack(ackMode, ackTime, ackId, ackNote));
    return S_OK;
}

HRESULT RecordingFiller::VorEventNoVariability(LONG time, INT serial, EEventStatus status,
                                               INT endtime, const Bstr& eventtext) {
    Events().Ended(ev::kNoVariability, {time, serial, status}, endtime, eventtext);
    return S_OK;
}

HRESULT RecordingFiller::VorEventSystemPause(LONG time, INT serial, EEventStatus status,
                                             INT endtime, const Bstr& eventtext) {
    Events().Ended(ev::kSystemPause, {time, serial, status}, endtime, eventtext);
    return S_OK;
}

HRESULT RecordingFiller::VorEventBaselineMissing(LONG time, INT serial, EEventStatus status,
                                                 INT endtime, const Bstr& eventtext) {
    Events().Ended(ev::kBaselineMissing, {time, serial, status}, endtime, eventtext);
    return S_OK;
}

HRESULT RecordingFiller::VorEventTransducersConnected(LONG time, INT serial, EEventStatus status,
                                                      VARIANT_BOOL fecg, VARIANT_BOOL aecg,
                                                      VARIANT_BOOL us1, VARIANT_BOOL us2,
                                                      VARIANT_BOOL toco, VARIANT_BOOL iup,
                                                      const Bstr& eventtext) {
    const VARIANT_BOOL connected[6] = {fecg, aecg, us1, us2, toco, iup};
    Events().TransducersConnected({time, serial, status}, connected, eventtext);
    return S_OK;
}

HRESULT RecordingFiller::VorEventBaselineRaise(LONG time, INT serial, EEventStatus status,
                                               INT endtime, BYTE minBaseline10, BYTE maxBaseline,
                                               const Bstr& eventtext, BYTE ackMode, INT ackTime,
                                               const Bstr& ackId, const Bstr& ackNote) {
    // Each value goes with its attribute name, e.g. minBaseline10 under ev::kMinBaseline10; the
    // three StEvent handlers differ only in these pairs and the event name.
    Events().StEvent(ev::kBaselineRaise, {time, serial, status}, endtime, ev::kMinBaseline10,
                     minBaseline10, ev::kMaxBaseline, maxBaseline, eventtext,
                     Ack(ackMode, ackTime, ackId, ackNote));
    return S_OK;
}

HRESULT RecordingFiller::VorEventEpisodicTQRSRaise(LONG time, INT serial, EEventStatus status,
                                                   INT endtime, BYTE baseline10, BYTE maxTQRS,
                                                   const Bstr& eventtext, BYTE ackMode, INT ackTime,
                                                   const Bstr& ackId, const Bstr& ackNote) {
    Events().StEvent(ev::kEpisodicTqrsRaise, {time, serial, status}, endtime, ev::kBaseline10,
                     baseline10, ev::kMaxTqrs, maxTQRS, eventtext,
                     Ack(ackMode, ackTime, ackId, ackNote));
    return S_OK;
}

HRESULT RecordingFiller::VorEventBiphasicTQRS(LONG time, INT serial, EEventStatus status,
                                              INT endtime, BYTE level, BYTE num,
                                              const Bstr& eventtext, BYTE ackMode, INT ackTime,
                                              const Bstr& ackId, const Bstr& ackNote) {
    Events().StEvent(ev::kBiphasicTqrs, {time, serial, status}, endtime, ev::kLevel, level,
                     ev::kNum, num, eventtext, Ack(ackMode, ackTime, ackId, ackNote));
    return S_OK;
}

HRESULT RecordingFiller::VorEventUnspecified(LONG time, INT serial, EEventStatus status,
                                             SHORT eventType, INT endtime, const Bstr& eventtext,
                                             VARIANT_BOOL bold, BYTE ackMode, INT ackTime,
                                             const Bstr& ackId, const Bstr& ackNote) {
    Events().Unspecified({time, serial, status}, eventType, endtime, eventtext, bold,
                         Ack(ackMode, ackTime, ackId, ackNote));
    return S_OK;
}

HRESULT RecordingFiller::VorParseWarning(LONG time, const Bstr& text) {
    Events().Warning(time, text);
    return S_OK;
}

}  // namespace vora::adapter
