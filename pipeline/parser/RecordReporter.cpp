/*
 * Turns each complete record into calls on _IVoraParserEvents. A compile-time table of 256
 * member-function pointers, built from the VORA_RECORDS list, maps every id to its reporter;
 * OnRecord looks the id up and ignores ids with no entry. The reporters share currentTime_: UA, RR
 * and changed Pause records set it, and most other records stamp their events with it. Texts go
 * through codePage_, and event-log records are decoded in two forms, with malformed ones passed to
 * onMalformedEntry_ with their file offset.
 */
#include "pipeline/parser/RecordReporter.h"

#include <limits>
#include <string_view>

#include "platform/text/CodePage.h"

namespace vora::parser {

using format::RecordId;

namespace {

// Any nonzero byte is true: 2 gives VARIANT_TRUE, 0 gives VARIANT_FALSE.
constexpr VARIANT_BOOL IsSet(uint8_t b) {
    return b ? VARIANT_TRUE : VARIANT_FALSE;
}

// UA records are the clock at two a second. The count is 64-bit, so the product cannot
// wrap; a time beyond what a long holds stays at its largest value.
LONG UATime(uint64_t count) {
    // Worked example: count 3 gives 1500 ms; from count 4294968 (2147484000 ms) the result stays
    // at 2147483647.
    const uint64_t ms = count * 500;
    return ms > uint64_t(std::numeric_limits<LONG>::max()) ? std::numeric_limits<LONG>::max()
                                                           : static_cast<LONG>(ms);
}

}  // namespace

// An empty payload gives Bstr::Empty; a failed conversion gives the text of an empty string.
Bstr RecordReporter::ConvertText(std::span<const uint8_t> bytes) const {
    if (bytes.empty())
        return Bstr::Empty();
    std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return Bstr(text::CodePageToUtf8(codePage_, raw).value_or(std::string()));
}

// Flag(event), Byte(event), Own(handler) and Unreported of the record table.
#define VORA_REPORT_Flag(event) &RecordReporter::ReportFlag<&_IVoraParserEvents::event>
#define VORA_REPORT_Byte(event) &RecordReporter::ReportByte<&_IVoraParserEvents::event>
#define VORA_REPORT_Own(handler) &RecordReporter::Report##handler
#define VORA_REPORT_Unreported nullptr
// The payload bytes a handler reads before it knows the record's size: flag and byte records
// read their first byte, so the table must give them a fixed payload of at least one.
#define VORA_READS_Flag(event) 1
#define VORA_READS_Byte(event) 1
#define VORA_READS_Own(handler) 0
#define VORA_READS_Unreported 0

// Ids not listed stay null and are ignored; if an id appeared twice, the later row's entry would
// win. The static_assert stops the build when a Flag or Byte row gives a fixed size of 0.
constexpr std::array<RecordReporter::Handler, 256> RecordReporter::kHandlers = [] {
    std::array<Handler, 256> handlers{};
#define VORA_RECORD_HANDLER(name, id, payload, size, structure, report) \
    static_assert(VORA_READS_##report <= size);                         \
    handlers[id] = VORA_REPORT_##report;
    VORA_RECORDS(VORA_RECORD_HANDLER)
#undef VORA_RECORD_HANDLER
    return handlers;
}();

#undef VORA_REPORT_Flag
#undef VORA_REPORT_Byte
#undef VORA_REPORT_Own
#undef VORA_REPORT_Unreported
#undef VORA_READS_Flag
#undef VORA_READS_Byte
#undef VORA_READS_Own
#undef VORA_READS_Unreported

// p points into the ring or the iterator's scratch and is valid only during this call, so
// reporters must copy what they keep.
void RecordReporter::OnRecord(uint8_t id, const uint8_t* p, size_t size, int64_t offset) {
    if (const Handler report = kHandlers[id])
        (this->*report)(id, p, size, offset);
}

template <HRESULT (_IVoraParserEvents::*event)(LONG, VARIANT_BOOL)>
void RecordReporter::ReportFlag(uint8_t, const uint8_t* p, size_t, int64_t) {
    FireEvent(event, currentTime_, IsSet(p[0]));
}

template <HRESULT (_IVoraParserEvents::*event)(LONG, BYTE)>
void RecordReporter::ReportByte(uint8_t, const uint8_t* p, size_t, int64_t) {
    FireEvent(event, currentTime_, p[0]);
}

void RecordReporter::ReportUA(uint8_t, const uint8_t* p, size_t, int64_t) {
    // Time comes from the count before the increment: the first UA gives 0, the second 500.
    const LONG time = UATime(uaCount_++);
    currentTime_ = time;
    Fire([&](_IVoraParserEvents& s) { return s.VorUA(time, p[0]); });
}

void RecordReporter::ReportRR(uint8_t id, const uint8_t* p, size_t, int64_t) {
    // The record carries its own time, which becomes the time of the records that follow.
    const format::VorDataRR rr = format::DecodeRR(p);
    currentTime_ = rr.time;
    const auto value = static_cast<SHORT>(rr.rr);
    Fire([&](_IVoraParserEvents& s) {
        // Three ids share this reporter; any id other than RR_FECG and RR_US1 goes to VorRRUS2.
        if (id == +RecordId::RR_FECG)
            return s.VorRRFECG(rr.time, value);
        if (id == +RecordId::RR_US1)
            return s.VorRRUS1(rr.time, value);
        return s.VorRRUS2(rr.time, value);
    });
}

void RecordReporter::ReportTQRS(uint8_t, const uint8_t* p, size_t, int64_t) {
    const LONG t = currentTime_;
    // tqrs_ is a member buffer reused by every TQRS record, so the complex pointer passed on is
    // valid only during the firing.
    format::DecodeTQRS(p, tqrs_);
    Fire([&](_IVoraParserEvents& s) {
        return s.VorTQRS(t, tqrs_.tqrs, tqrs_.bp, tqrs_.stOffset, tqrs_.stSlope,
                         static_cast<SHORT>(tqrs_.qrsAmplitude), tqrs_.complex.data());
    });
}

void RecordReporter::ReportSingleComplex(uint8_t, const uint8_t* p, size_t, int64_t) {
    const LONG t = currentTime_;
    format::DecodeComplex(p, singleComplex_);
    Fire([&](_IVoraParserEvents& s) { return s.VorSingleComplex(t, singleComplex_.data()); });
}

void RecordReporter::ReportPatientText(uint8_t id, const uint8_t* p, size_t size, int64_t) {
    // An empty text fires nothing; PatientDataName and PatientDataId have events of their own and
    // every other id goes to VorPatientDataOther.
    if (size == 0)
        return;
    const Bstr text = ConvertText({p, size});
    const LONG t = currentTime_;
    Fire([&](_IVoraParserEvents& s) {
        if (id == +RecordId::PatientDataName)
            return s.VorPatientDataName(t, text);
        if (id == +RecordId::PatientDataId)
            return s.VorPatientDataId(t, text);
        return s.VorPatientDataOther(t, text);
    });
}

void RecordReporter::ReportEventLog(uint8_t id, const uint8_t* p, size_t size, int64_t offset) {
    const std::span<const uint8_t> payload(p, size);
    format::EventLogEntry e;
    // Only Eventlog2 uses the second form, and only that decoder depends on contentVersion_.
    const bool second = id == +RecordId::Eventlog2;
    const format::EntryResult r =
        second ? format::DecodeEventLogSecondForm(payload, contentVersion_, e)
               : format::DecodeEventLogFirstForm(payload, e);
    // The offset is that of the record's id byte, which the parser turns into its warning text.
    if (r == format::EntryResult::Malformed) {
        onMalformedEntry_(offset);
        return;
    }
    // NotReported entries are dropped without a warning.
    if (r == format::EntryResult::NotReported)
        return;
    if (second) {
        ReportSecondForm(e);
    } else {
        ReportFirstForm(e);
    }
}

void RecordReporter::ReportVsmMHR(uint8_t, const uint8_t* p, size_t, int64_t) {
    const LONG t = currentTime_;
    // The 16-bit value is read as signed, so 0xFFFF reaches VorVSMMHR as -1.
    const auto mhr = static_cast<SHORT>(format::LoadU16(p));
    Fire([&](_IVoraParserEvents& s) { return s.VorVSMMHR(t, mhr); });
}

void RecordReporter::ReportVsmTemp(uint8_t, const uint8_t* p, size_t, int64_t) {
    const LONG t = currentTime_;
    // The two flag bytes travel unchanged.
    const format::VorDataVsmTemp v = format::DecodeVsmTemp(p);
    Fire([&](_IVoraParserEvents& s) {
        return s.VorVSMTemp(t, v.fahrenheit, static_cast<SHORT>(v.temp), v.calibrated);
    });
}

void RecordReporter::ReportVsmNIBP(uint8_t, const uint8_t* p, size_t, int64_t) {
    const LONG t = currentTime_;
    const format::VorDataVsmNIBP v = format::DecodeVsmNIBP(p);
    Fire([&](_IVoraParserEvents& s) {
        return s.VorVSMNIBP(t, static_cast<SHORT>(v.pulse), static_cast<SHORT>(v.systolic),
                            static_cast<SHORT>(v.diastolic), static_cast<SHORT>(v.mean));
    });
}

void RecordReporter::ReportTail(uint8_t, const uint8_t*, size_t, int64_t) {
    // Only marks that a tail record was seen; no event fires.
    tailSeen_ = true;
}

void RecordReporter::ReportPause(uint8_t, const uint8_t* p, size_t, int64_t) {
    const format::VorDataPause v = format::DecodePause(p);
    // A repeated state is dropped and leaves currentTime_ unchanged; only a change updates the
    // time and fires VorPause.
    if (v.state == pauseState_)
        return;
    pauseState_ = v.state;
    currentTime_ = v.time;
    Fire([&](_IVoraParserEvents& s) { return s.VorPause(v.time, v.state); });
}

void RecordReporter::ReportCaseEnd(uint8_t, const uint8_t*, size_t, int64_t) {
    const LONG t = currentTime_;
    Fire([&](_IVoraParserEvents& s) { return s.VorCaseEnd(t); });
}

void RecordReporter::ReportFirstForm(const format::EventLogEntry& e) {
    using format::EventType;
    const LONG t = e.time;
    const INT serial = e.serial;
    const auto status = static_cast<EEventStatus>(e.status);
    const Bstr none = Bstr::Empty();
    // Converted for every type, though only User and Unspecified use it.
    const Bstr text = ConvertText(e.text);  // types 0 and 255 carry one
    Fire([&](_IVoraParserEvents& s) -> HRESULT {
        switch (static_cast<EventType>(e.type)) {
            case EventType::User:
                return s.VorEventUser(t, serial, status, text);
            case EventType::Breech:
                // The first form has no acknowledgement data, so text, mode, time and ids go out
                // as empty texts and zeros.
                return s.VorEventBreech(t, serial, status, e.endTime, none, 0, 0, none, none);
            case EventType::CheckElectrode:
                return s.VorEventCheckElectrode(t, serial, status, e.endTime, none, 0, 0, none,
                                                none);
            case EventType::NoVariability:
                return s.VorEventNoVariability(t, serial, status, e.endTime, none);
            case EventType::SystemPause:
                return s.VorEventSystemPause(t, serial, status, e.endTime, none);
            case EventType::TransducersConnected: {
                // Each transducer flag is one bit of e.transducers, tested with the tb masks.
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
                // Unspecified entries of this form always report type 255 and end time -1.
                return s.VorEventUnspecified(t, serial, status, 255, -1, text, VARIANT_FALSE, 0, 0,
                                             none, none);
        }
        // A type outside the listed cases fires nothing.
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
                // In this form BiphasicTQRS sends 0 for both bytes instead of e.byte1 and e.byte2.
                return s.VorEventBiphasicTQRS(t, serial, status, end, 0, 0, text, mode, ackTime,
                                              ackId, ackNote);
            case EventType::BaselineMissing:
                return s.VorEventBaselineMissing(t, serial, status, end, text);
            default:
                // Every unlisted type, NoVariability and TransducersConnected included, goes here
                // with its own type number and the bold flag.
                return s.VorEventUnspecified(t, serial, status, static_cast<SHORT>(e.type), end,
                                             text, e.Bold() ? VARIANT_TRUE : VARIANT_FALSE, mode,
                                             ackTime, ackId, ackNote);
        }
    });
}

}  // namespace vora::parser
