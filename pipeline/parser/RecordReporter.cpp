#include "pipeline/parser/RecordReporter.h"

#include <limits>
#include <string_view>

#include "platform/text/CodePage.h"

namespace vora::parser {

using format::RecordId;

namespace {

constexpr VARIANT_BOOL IsSet(uint8_t b) {
    return b ? VARIANT_TRUE : VARIANT_FALSE;
}

// UA records are the clock at two a second. The count is 64-bit, so the product cannot
// wrap; a time beyond what a long holds stays at its largest value.
LONG UATime(uint64_t count) {
    const uint64_t ms = count * 500;
    return ms > uint64_t(std::numeric_limits<LONG>::max()) ? std::numeric_limits<LONG>::max()
                                                           : static_cast<LONG>(ms);
}

}  // namespace

Bstr RecordReporter::ConvertText(std::span<const uint8_t> bytes) const {
    if (bytes.empty())
        return Bstr::Empty();
    std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return Bstr(text::CodePageToUtf8(codePage_, raw).value_or(std::string()));
}

void RecordReporter::OnRecord(uint8_t id, const uint8_t* p, size_t size, int64_t offset) {
    // UA twice a second and a beat-to-beat record per beat and channel are nearly every
    // record of a recording: they take this short path, the rest the general one.
    switch (static_cast<RecordId>(id)) {
        case RecordId::UA: {
            const LONG time = UATime(uaCount_++);
            currentTime_ = time;
            Fire([&](_IVoraParserEvents& s) { return s.VorUA(time, p[0]); });
            return;
        }
        case RecordId::RR_FECG:
        case RecordId::RR_US1:
        case RecordId::RR_US2: {
            const format::VorDataRR rr = format::DecodeRR(p);
            currentTime_ = rr.time;
            const auto value = static_cast<SHORT>(rr.rr);
            Fire([&](_IVoraParserEvents& s) {
                if (id == +RecordId::RR_FECG)
                    return s.VorRRFECG(rr.time, value);
                if (id == +RecordId::RR_US1)
                    return s.VorRRUS1(rr.time, value);
                return s.VorRRUS2(rr.time, value);
            });
            return;
        }
        default:
            OnOtherRecord(id, p, size, offset);
            return;
    }
}

void RecordReporter::OnOtherRecord(uint8_t id, const uint8_t* p, size_t size, int64_t offset) {
    using E = _IVoraParserEvents;
    const LONG t = currentTime_;
    // The records of one flag or one byte.
    auto flag = [&](HRESULT (E::*event)(LONG, VARIANT_BOOL)) { FireEvent(event, t, IsSet(p[0])); };
    auto byte = [&](HRESULT (E::*event)(LONG, BYTE)) { FireEvent(event, t, p[0]); };
    switch (static_cast<RecordId>(id)) {
        case RecordId::UA:
        case RecordId::RR_FECG:
        case RecordId::RR_US1:
        case RecordId::RR_US2:
            return;  // reported by OnRecord
        case RecordId::TQRS:
            format::DecodeTQRS(p, tqrs_);
            Fire([&](_IVoraParserEvents& s) {
                return s.VorTQRS(t, tqrs_.tqrs, tqrs_.bp, tqrs_.stOffset, tqrs_.stSlope,
                                 static_cast<SHORT>(tqrs_.qrsAmplitude), tqrs_.complex.data());
            });
            return;
        case RecordId::SingleComplex:
            format::DecodeComplex(p, singleComplex_);
            Fire([&](_IVoraParserEvents& s) {
                return s.VorSingleComplex(t, singleComplex_.data());
            });
            return;
        case RecordId::Saturated:
            return flag(&E::VorSaturated);
        case RecordId::HighScalpLevel:
            return flag(&E::VorHighScalpLevel);
        case RecordId::HighSkinLevel:
            return flag(&E::VorHighSkinLevel);
        case RecordId::LowLevel:
            return flag(&E::VorLowLevel);
        case RecordId::LowQRS:
            return flag(&E::VorLowQRS);
        case RecordId::HighP:
            return flag(&E::VorHighP);
        case RecordId::NoVariability:
            return flag(&E::VorNoVariability);
        case RecordId::CentrePointR:
            return flag(&E::VorCentrePointR);
        case RecordId::IUP:
            return flag(&E::VorIUP);
        case RecordId::Breech:
            return flag(&E::VorBreech);
        case RecordId::TNS:
            return flag(&E::VorTNS);
        case RecordId::AECG:
            return flag(&E::VorAECG);
        case RecordId::TelemetryMode:
            return flag(&E::VorTelemetryConnected);
        case RecordId::EventMarkerConnected:
            return flag(&E::VorEventMarkerConnected);
        case RecordId::EventMarkerPressed:
            return flag(&E::VorEventMarkerPressed);
        case RecordId::VitalsignsMonitorConnected:
            return flag(&E::VorVitalsignsMonitorConnected);
        case RecordId::US1QBar:
            return byte(&E::VorUS1QBar);
        case RecordId::US2QBar:
            return byte(&E::VorUS2QBar);
        case RecordId::EcgPoints:
            return byte(&E::VorEcgPoints);
        case RecordId::PvrCounter:
            return byte(&E::VorPvrCounter);
        case RecordId::HrQuality:
            return byte(&E::VorHrQuality);
        case RecordId::EcgQuality:
            return byte(&E::VorEcgQuality);
        case RecordId::FecgQBar:
            return byte(&E::VorFecgQBar);
        case RecordId::FecgConnected:
            return byte(&E::VorFecgConnected);
        case RecordId::US1Connected:
            return byte(&E::VorUS1Connected);
        case RecordId::US2Connected:
            return byte(&E::VorUS2Connected);
        case RecordId::UAConnected:
            return byte(&E::VorUAConnected);
        case RecordId::RoomId:
            return byte(&E::VorRoomId);
        case RecordId::VsmSpO2:
            return byte(&E::VorVSMSPO2);
        case RecordId::MHRDisplay:
            return byte(&E::VorVSMMHRDisplay);
        case RecordId::PatientDataName:
        case RecordId::PatientDataId:
        case RecordId::PatientDataOther:
            ReportPatientText(id, {p, size});
            return;
        case RecordId::Eventlog:
        case RecordId::Eventlog2:
            ReportEventLog(id, {p, size}, offset);
            return;
        case RecordId::VsmMHR: {
            const auto mhr = static_cast<SHORT>(format::LoadU16(p));
            Fire([&](_IVoraParserEvents& s) { return s.VorVSMMHR(t, mhr); });
            return;
        }
        case RecordId::VsmTemp: {
            // The two flag bytes travel unchanged.
            const format::VorDataVsmTemp v = format::DecodeVsmTemp(p);
            Fire([&](_IVoraParserEvents& s) {
                return s.VorVSMTemp(t, v.fahrenheit, static_cast<SHORT>(v.temp), v.calibrated);
            });
            return;
        }
        case RecordId::VsmNIBP: {
            const format::VorDataVsmNIBP v = format::DecodeVsmNIBP(p);
            Fire([&](_IVoraParserEvents& s) {
                return s.VorVSMNIBP(t, static_cast<SHORT>(v.pulse), static_cast<SHORT>(v.systolic),
                                    static_cast<SHORT>(v.diastolic), static_cast<SHORT>(v.mean));
            });
            return;
        }
        case RecordId::Tail:
            tailSeen_ = true;
            return;
        case RecordId::Pause: {
            const format::VorDataPause v = format::DecodePause(p);
            if (v.state == pauseState_)
                return;
            pauseState_ = v.state;
            currentTime_ = v.time;
            Fire([&](_IVoraParserEvents& s) { return s.VorPause(v.time, v.state); });
            return;
        }
        case RecordId::CaseEnd:
            Fire([&](_IVoraParserEvents& s) { return s.VorCaseEnd(t); });
            return;
        case RecordId::VsmSpO2Ex:
        case RecordId::VsmNIBPStatus:
        case RecordId::VsmPoxGain:
        case RecordId::STBlocked:
        case RecordId::Custom:
            return;
    }
}

void RecordReporter::ReportPatientText(uint8_t id, std::span<const uint8_t> bytes) {
    if (bytes.empty())
        return;
    const Bstr text = ConvertText(bytes);
    const LONG t = currentTime_;
    Fire([&](_IVoraParserEvents& s) {
        if (id == +RecordId::PatientDataName)
            return s.VorPatientDataName(t, text);
        if (id == +RecordId::PatientDataId)
            return s.VorPatientDataId(t, text);
        return s.VorPatientDataOther(t, text);
    });
}

void RecordReporter::ReportEventLog(uint8_t id, std::span<const uint8_t> payload, int64_t offset) {
    format::EventLogEntry e;
    const bool second = id == +RecordId::Eventlog2;
    const format::EntryResult r =
        second ? format::DecodeEventLogSecondForm(payload, contentVersion_, e)
               : format::DecodeEventLogFirstForm(payload, e);
    if (r == format::EntryResult::Malformed) {
        onMalformedEntry_(offset);
        return;
    }
    if (r == format::EntryResult::NotReported)
        return;
    if (second) {
        ReportSecondForm(e);
    } else {
        ReportFirstForm(e);
    }
}

void RecordReporter::ReportFirstForm(const format::EventLogEntry& e) {
    using format::EventType;
    const LONG t = e.time;
    const INT serial = e.serial;
    const auto status = static_cast<EEventStatus>(e.status);
    const Bstr none = Bstr::Empty();
    const Bstr text = ConvertText(e.text);  // types 0 and 255 carry one
    Fire([&](_IVoraParserEvents& s) -> HRESULT {
        switch (static_cast<EventType>(e.type)) {
            case EventType::User:
                return s.VorEventUser(t, serial, status, text);
            case EventType::Breech:
                return s.VorEventBreech(t, serial, status, e.endTime, none, 0, 0, none, none);
            case EventType::CheckElectrode:
                return s.VorEventCheckElectrode(t, serial, status, e.endTime, none, 0, 0, none,
                                                none);
            case EventType::NoVariability:
                return s.VorEventNoVariability(t, serial, status, e.endTime, none);
            case EventType::SystemPause:
                return s.VorEventSystemPause(t, serial, status, e.endTime, none);
            case EventType::TransducersConnected: {
                auto bit = [&](uint8_t b) { return IsSet(e.transducers & b); };
                return s.VorEventTransducersConnected(
                    t, serial, status, bit(format::tbFecg), bit(format::tbAecg), bit(format::tbUs1),
                    bit(format::tbUs2), bit(format::tbToco), bit(format::tbIup), none);
            }
            case EventType::BaselineRaise:
                return s.VorEventBaselineRaise(t, serial, status, e.endTime, e.byte1, e.byte2, none,
                                               0, 0, none, none);
            case EventType::EpisodicTQRSRaise:
                return s.VorEventEpisodicTQRSRaise(t, serial, status, e.endTime, e.byte1, e.byte2,
                                                   none, 0, 0, none, none);
            case EventType::BiphasicTQRS:
                return s.VorEventBiphasicTQRS(t, serial, status, e.endTime, e.byte1, e.byte2, none,
                                              0, 0, none, none);
            case EventType::BaselineMissing:
                return s.VorEventBaselineMissing(t, serial, status, e.endTime, none);
            case EventType::Unspecified:
                return s.VorEventUnspecified(t, serial, status, 255, -1, text, VARIANT_FALSE, 0, 0,
                                             none, none);
        }
        return S_OK;
    });
}

void RecordReporter::ReportSecondForm(const format::EventLogEntry& e) {
    using format::EventType;
    // Empty texts of this form travel as null strings.
    auto convert = [&](std::span<const uint8_t> b) { return b.empty() ? Bstr() : ConvertText(b); };
    const Bstr text = convert(e.text);
    const Bstr ackId = convert(e.ackId);
    const Bstr ackNote = convert(e.ackNote);
    const LONG t = e.time;
    const INT serial = e.serial;
    const INT end = e.endTime;
    const auto status = static_cast<EEventStatus>(e.status);
    const BYTE mode = e.ackMode;
    const INT ackTime = e.ackTime;
    Fire([&](_IVoraParserEvents& s) -> HRESULT {
        switch (static_cast<EventType>(e.type)) {
            case EventType::User:
                return s.VorEventUser(t, serial, status, text);
            case EventType::Breech:
                return s.VorEventBreech(t, serial, status, end, text, mode, ackTime, ackId,
                                        ackNote);
            case EventType::CheckElectrode:
                return s.VorEventCheckElectrode(t, serial, status, end, text, mode, ackTime, ackId,
                                                ackNote);
            case EventType::SystemPause:
                return s.VorEventSystemPause(t, serial, status, end, text);
            case EventType::BaselineRaise:
                return s.VorEventBaselineRaise(t, serial, status, end, e.byte1, e.byte2, text, mode,
                                               ackTime, ackId, ackNote);
            case EventType::EpisodicTQRSRaise:
                return s.VorEventEpisodicTQRSRaise(t, serial, status, end, e.byte1, e.byte2, text,
                                                   mode, ackTime, ackId, ackNote);
            case EventType::BiphasicTQRS:
                return s.VorEventBiphasicTQRS(t, serial, status, end, 0, 0, text, mode, ackTime,
                                              ackId, ackNote);
            case EventType::BaselineMissing:
                return s.VorEventBaselineMissing(t, serial, status, end, text);
            default:
                return s.VorEventUnspecified(t, serial, status, static_cast<SHORT>(e.type), end,
                                             text, e.Bold() ? VARIANT_TRUE : VARIANT_FALSE, mode,
                                             ackTime, ackId, ackNote);
        }
    });
}

}  // namespace vora::parser
