#include "pipeline/adapter/RecordingFiller.h"

#include "pipeline/adapter/ComError.h"
#include "pipeline/adapter/RecordValues.h"

namespace vora::adapter {

namespace {

constexpr BYTE kUaPenUp = 255;

}  // namespace

HRESULT RecordingFiller::BeginParse() {
    HRESULT hr = recording_ ? CreateChannelLayout(*recording_, &tracks_) : E_POINTER;
    layout_ = hr;
    if (SUCCEEDED(hr)) {
        events_.emplace(tracks_.events);
        header_.emplace(tracks_.header);
    }
    return hr;
}

const LayoutTracks& RecordingFiller::Tracks() const {
    if (!layout_)
        throw ComError(E_POINTER);
    Check(*layout_);
    return tracks_;
}

EventLogDocument& RecordingFiller::Events() {
    Tracks();
    return *events_;
}

HeaderDocument& RecordingFiller::Header() {
    Tracks();
    return *header_;
}

void RecordingFiller::HeaderComplete(const HeaderInfo& h) {
    const LayoutTracks& t = Tracks();
    XmlEventBuilder header = header_->BeginHeader(h);
    contentVersion_ = h.contentVersion;
    recording_->put_Title(Bstr("VORA Recording " + h.caseName.Str()));
    header_->AddSource(header, h);
    Check(t.timeSlices->AddEvent(0, 1));
    for (int row = 0; row < kLayoutRows; ++row) {
        if (kChannelLayout[row].startTime)
            Check(t.all[row]->put_StartTime(h.startTime));
    }
    header_->FinishHeader(header, h);
}

void RecordingFiller::Flush(LONG time) {
    if (!transducers_.Due(time))
        return;
    for (const TransducerChange& change : transducers_.Flush(time))
        Events().Transducer(change);
}

ITrackByte& RecordingFiller::UaTrack(bool iup) const {
    return iup ? *Tracks().iup : *Tracks().toco;
}

void RecordingFiller::UA(LONG time, BYTE ua) {
    const LayoutTracks& t = Tracks();
    Flush(time);
    if (ua == 0xFE || ua == 0xFF) {
        Check(t.toco->AddEvent(time, kUaPenUp));
        Check(t.iup->AddEvent(time, kUaPenUp));
    } else {
        Check(UaTrack(iupMode_).AddEvent(time, ua));
    }
}

void RecordingFiller::RR(HeartRateChannel channel, LONG time, SHORT rr) {
    const LayoutTracks& t = Tracks();
    Flush(time);
    ITrackShort& track = channel == HeartRateChannel::Fecg  ? *t.fecg
                         : channel == HeartRateChannel::Us1 ? *t.us1
                                                            : *t.us2;
    Check(track.AddEvent(time, HeartRateFromInterval(rr)));
}

HRESULT RecordingFiller::TQRS(LONG time, const EcgComplexValues& values) {
    const LayoutTracks& t = Tracks();
    ComPtr<EcgComplex> complex = EcgComplex::CreateObject();
    if (!complex)
        return E_FAIL;
    complex->Fill(values);
    Check(t.ecgAverage->AddEvent(time, complex->Identity()));
    return S_OK;
}

void RecordingFiller::MaternalHeartRate(LONG time, SHORT hr) {
    Check(Tracks().mhr->AddEvent(time, hr));
}

void RecordingFiller::MaternalHeartRateDisplay(LONG time, BYTE hr) {
    Check(Tracks().mhrDisplay->AddEvent(time, hr));
}

void RecordingFiller::Pause(LONG time, LONG onoff) {
    Check(Tracks().timeSlices->AddEvent(time, static_cast<BYTE>(onoff & 0xFF)));
}

void RecordingFiller::MarkerPressed(LONG time, VARIANT_BOOL pressed) {
    if (pressed != VARIANT_TRUE)
        return;
    ITrackByte& evm = *Tracks().evm;
    for (BYTE v : {1, 2, 0})
        Check(evm.AddEvent(time, v));
}

HRESULT RecordingFiller::IUP(LONG time, VARIANT_BOOL on) {
    if (contentVersion_ >= kKindVersion)
        return E_FAIL;
    iupMode_ = on == VARIANT_TRUE;
    bool connected = transducers_.Current(tsToco) || transducers_.Current(tsIup);
    transducers_.Set(iupMode_ ? tsIup : tsToco, connected, time);
    transducers_.Set(iupMode_ ? tsToco : tsIup, false, time);
    return S_OK;
}

HRESULT RecordingFiller::AECG(LONG time, VARIANT_BOOL on) {
    if (contentVersion_ >= kKindVersion)
        return E_FAIL;
    aecgMode_ = on == VARIANT_TRUE;
    bool connected = transducers_.Current(tsFecg) || transducers_.Current(tsAecg);
    transducers_.Set(aecgMode_ ? tsAecg : tsFecg, connected, time);
    transducers_.Set(aecgMode_ ? tsFecg : tsAecg, false, time);
    return S_OK;
}

void RecordingFiller::FecgConnected(LONG time, BYTE val) {
    if (contentVersion_ < kKindVersion) {
        transducers_.Set(aecgMode_ ? tsAecg : tsFecg, val != 0, time);
        return;
    }
    transducers_.Set(tsFecg, val == 1, time);
    transducers_.Set(tsAecg, false, time);
    transducers_.Set(tsFecgT, val == 3, time);
    transducers_.Set(tsFecg4Lead, val == 2, time);
}

void RecordingFiller::US1Connected(LONG time, BYTE val) {
    transducers_.Set(tsUs1, contentVersion_ >= kKindVersion ? val == 1 : val != 0, time);
}

void RecordingFiller::US2Connected(LONG time, BYTE val) {
    if (contentVersion_ < kKindVersion) {
        transducers_.Set(tsUs2, val != 0, time);
        return;
    }
    transducers_.Set(tsUs2, val == 1, time);
    transducers_.Set(tsUsT, val == 2, time);
}

void RecordingFiller::UAConnected(LONG time, BYTE val) {
    if (contentVersion_ < kKindVersion) {
        transducers_.Set(iupMode_ ? tsIup : tsToco, val != 0, time);
        return;
    }
    transducers_.Set(tsTocoQ10, val == 1, time);
    transducers_.Set(tsTocoQ20, val == 2, time);
    transducers_.Set(tsTocoT, val == 4, time);
    transducers_.Set(tsIup, val == 3, time);
    const bool iup = val == 3;
    if (iup != iupMode_) {
        // Close the curve being left.
        Check(UaTrack(iupMode_).AddEvent(time, kUaPenUp));
        iupMode_ = iup;
    }
}

void RecordingFiller::SimpleConnection(TransducerSlot slot, LONG time, VARIANT_BOOL on) {
    transducers_.Set(slot, on == VARIANT_TRUE, time);
}

}  // namespace vora::adapter
