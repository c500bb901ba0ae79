#pragma once
// Turns each record the iterator reads into its _IVoraParserEvents call, and keeps the
// recording clock: UA records tick it by 500 ms, RR and reported pause records set it, and
// every other record is stamped with it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "format/EventLog.h"
#include "format/Payloads.h"
#include "format/RecordTable.h"
#include "interfaces/VorParser.h"
#include "pipeline/parser/SinkCache.h"
#include "platform/com/ConnectionPoint.h"

namespace vora::parser {

class RecordReporter {
  public:
    // Called for an event-log record that is malformed, with the record's file offset.
    using MalformedEntryHandler = std::function<void(int64_t offset)>;

    RecordReporter(ConnectionPoint<_IVoraParserEvents>& events,
                   MalformedEntryHandler onMalformedEntry)
        : events_(events), onMalformedEntry_(std::move(onMalformedEntry)) {}

    void SetCodePage(UINT codePage) { codePage_ = codePage; }
    void SetContentVersion(uint32_t contentVersion) { contentVersion_ = contentVersion; }

    // The iterator's handler.
    void OnRecord(uint8_t id, const uint8_t* payload, size_t size, int64_t offset);

    LONG CurrentTime() const { return currentTime_; }
    bool TailSeen() const { return tailSeen_; }

    // Drops the references to the sinks kept for firing (at the end of every push).
    void ReleaseSinks() { events_.Release(); }

    // Bytes of the file's code page as text; a text that cannot be converted is empty.
    Bstr ConvertText(std::span<const uint8_t> bytes) const;

  private:
    template <class F>
    void Fire(F&& call) {
        events_.Fire(std::forward<F>(call));
    }
    template <class... Params, class... Args>
    void FireEvent(HRESULT (_IVoraParserEvents::*event)(Params...), const Args&... args) {
        Fire([&](_IVoraParserEvents& s) { return (s.*event)(args...); });
    }

    // How a record is reported: its handler in the format's record table, or none.
    using Handler = void (RecordReporter::*)(uint8_t id, const uint8_t* payload, size_t size,
                                             int64_t offset);
    static const std::array<Handler, 256> kHandlers;

    template <HRESULT (_IVoraParserEvents::*event)(LONG, VARIANT_BOOL)>
    void ReportFlag(uint8_t id, const uint8_t* payload, size_t size, int64_t offset);
    template <HRESULT (_IVoraParserEvents::*event)(LONG, BYTE)>
    void ReportByte(uint8_t id, const uint8_t* payload, size_t size, int64_t offset);
    void ReportUA(uint8_t id, const uint8_t* payload, size_t size, int64_t offset);
    void ReportRR(uint8_t id, const uint8_t* payload, size_t size, int64_t offset);
    void ReportTQRS(uint8_t id, const uint8_t* payload, size_t size, int64_t offset);
    void ReportSingleComplex(uint8_t id, const uint8_t* payload, size_t size, int64_t offset);
    void ReportPatientText(uint8_t id, const uint8_t* payload, size_t size, int64_t offset);
    void ReportEventLog(uint8_t id, const uint8_t* payload, size_t size, int64_t offset);
    void ReportVsmMHR(uint8_t id, const uint8_t* payload, size_t size, int64_t offset);
    void ReportVsmTemp(uint8_t id, const uint8_t* payload, size_t size, int64_t offset);
    void ReportVsmNIBP(uint8_t id, const uint8_t* payload, size_t size, int64_t offset);
    void ReportTail(uint8_t id, const uint8_t* payload, size_t size, int64_t offset);
    void ReportPause(uint8_t id, const uint8_t* payload, size_t size, int64_t offset);
    void ReportCaseEnd(uint8_t id, const uint8_t* payload, size_t size, int64_t offset);
    void ReportFirstForm(const format::EventLogEntry& e);
    void ReportSecondForm(const format::EventLogEntry& e);

    SinkCache<_IVoraParserEvents> events_;
    MalformedEntryHandler onMalformedEntry_;
    UINT codePage_ = 1252;
    uint32_t contentVersion_ = 0;
    uint64_t uaCount_ = 0;
    LONG currentTime_ = 0;
    uint8_t pauseState_ = 0;
    bool tailSeen_ = false;
    format::VorDataTQRS tqrs_;          // decoded in place: the complex travels by pointer
    format::EcgComplex singleComplex_;  // likewise
};

}  // namespace vora::parser
