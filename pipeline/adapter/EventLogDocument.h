#pragma once
// The "Events" track's document: the monitor's event log, one element per event named by its
// kind, with the parser's warnings and the transducer changes. The element and attribute
// names and their order are what the stylesheets and printouts read.
#include "interfaces/Storage.h"
#include "pipeline/adapter/TransducerState.h"
#include "platform/com/ComPtr.h"

namespace vora::adapter {

// The fields every event-log entry has.
struct EventHead {
    LONG time = 0;
    LONG serial = 0;
    LONG status = 0;  // EEventStatus
};

// The acknowledgement block of ST events and electrode and breech notes.
struct Acknowledgement {
    BYTE mode = 0;  // 2: confirmed
    LONG time = 0;
    Bstr id;
    Bstr note;
};

class EventLogDocument {
  public:
    explicit EventLogDocument(ComPtr<ITrackXML> track) : track_(std::move(track)) {}

    void User(const EventHead& e, const Bstr& text);
    // "breech", "check-electrode".
    void Acknowledged(const char* kind, const EventHead& e, LONG endTime, const Bstr& text,
                      const Acknowledgement& ack);
    // "no-variability", "system-pause", "baseline-missing".
    void Ended(const char* kind, const EventHead& e, LONG endTime, const Bstr& text);
    // fecg, aecg, us1, us2, toco, iup as VARIANT_BOOLs.
    void TransducersConnected(const EventHead& e, const VARIANT_BOOL (&connected)[6],
                              const Bstr& text);
    // "baseline-raise", "episodic-tqrs-raise", "biphasic-tqrs" with their two bytes.
    void StEvent(const char* kind, const EventHead& e, LONG endTime, const char* name1, BYTE v1,
                 const char* name2, BYTE v2, const Bstr& text, const Acknowledgement& ack);
    void Unspecified(const EventHead& e, SHORT type, LONG endTime, const Bstr& text,
                     VARIANT_BOOL bold, const Acknowledgement& ack);
    void Warning(LONG time, const Bstr& text);
    void Transducer(const TransducerChange& change);

  private:
    ComPtr<ITrackXML> track_;
};

}  // namespace vora::adapter
