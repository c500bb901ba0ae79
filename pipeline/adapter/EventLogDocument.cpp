/*
 * Writes the entries of the Events track's XML document. Each method builds one element through
 * XmlEventBuilder, named by the event kind, adds its attributes in a fixed order and sets its
 * text. It then calls AddAt with the event time as the last step. Most entries start through Head
 * (serial, then status) and put any acknowledgement block after their own attributes. User,
 * Warning and Transducer build their elements directly.
 */
#include "pipeline/adapter/EventLogDocument.h"

#include "interfaces/RecordingContract.h"
#include "pipeline/adapter/XmlEventBuilder.h"

namespace vora::adapter {

namespace {

namespace ev = recording::xml::events;

// The builder is returned by value with serial and status already set, so every entry built from
// it begins with those two.
XmlEventBuilder Head(ITrackXML& track, const char* kind, const EventHead& e) {
    XmlEventBuilder b(track, kind);
    b.Int(ev::kSerial, e.serial).Int(ev::kStatus, e.status);
    return b;
}

// The order is mode as a byte, time as an integer, then id and note as text.
void AddAcknowledgement(XmlEventBuilder& b, const Acknowledgement& ack) {
    b.Byte(ev::kAckMode, ack.mode)
        .Int(ev::kAckTime, ack.time)
        .Text(ev::kAckId, ack.id)
        .Text(ev::kAckNote, ack.note);
}

}  // namespace

void EventLogDocument::User(const EventHead& e, const Bstr& text) {
    // Unlike the Head-based entries, the text is set before serial and status.
    XmlEventBuilder b(*track_, ev::kUser);
    b.SetText(text).Int(ev::kSerial, e.serial).Int(ev::kStatus, e.status);
    b.AddAt(e.time);
}

void EventLogDocument::Acknowledged(const char* kind, const EventHead& e, LONG endTime,
                                    const Bstr& text, const Acknowledgement& ack) {
    XmlEventBuilder b = Head(*track_, kind, e);
    b.Int(ev::kEndTime, endTime);
    AddAcknowledgement(b, ack);
    b.SetText(text).AddAt(e.time);
}

void EventLogDocument::Ended(const char* kind, const EventHead& e, LONG endTime, const Bstr& text) {
    XmlEventBuilder b = Head(*track_, kind, e);
    b.Int(ev::kEndTime, endTime).SetText(text).AddAt(e.time);
}

void EventLogDocument::TransducersConnected(const EventHead& e, const VARIANT_BOOL (&connected)[6],
                                            const Bstr& text) {
    // The names follow the order of the connected array: fecg, aecg, us1, us2, toco, iup. Only
    // VARIANT_TRUE writes 1, so any other value, even nonzero, writes 0.
    static const char* const kNames[6] = {ev::kFecgFlag, ev::kAecgFlag, ev::kUs1Flag,
                                          ev::kUs2Flag,  ev::kTocoFlag, ev::kIupFlag};
    XmlEventBuilder b = Head(*track_, ev::kTransducersConnected, e);
    for (int i = 0; i < 6; ++i)
        b.Int(kNames[i], connected[i] == VARIANT_TRUE ? 1 : 0);
    b.SetText(text).AddAt(e.time);
}

void EventLogDocument::StEvent(const char* kind, const EventHead& e, LONG endTime,
                               const char* name1, BYTE v1, const char* name2, BYTE v2,
                               const Bstr& text, const Acknowledgement& ack) {
    XmlEventBuilder b = Head(*track_, kind, e);
    // The caller chooses the two attribute names, which follow the end time.
    b.Int(ev::kEndTime, endTime).Byte(name1, v1).Byte(name2, v2);
    AddAcknowledgement(b, ack);
    b.SetText(text).AddAt(e.time);
}

void EventLogDocument::Unspecified(const EventHead& e, SHORT type, LONG endTime, const Bstr& text,
                                   VARIANT_BOOL bold, const Acknowledgement& ack) {
    XmlEventBuilder b = Head(*track_, ev::kUnspecified, e);
    b.Short(ev::kType, type).Int(ev::kEndTime, endTime);
    // The bold attribute is written only for VARIANT_TRUE; otherwise it is absent rather than "0".
    if (bold == VARIANT_TRUE)
        b.Text(ev::kBold, Bstr("1"));
    AddAcknowledgement(b, ack);
    b.SetText(text).AddAt(e.time);
}

void EventLogDocument::Warning(LONG time, const Bstr& text) {
    // Warnings carry only their text and time: no serial, status or end time.
    XmlEventBuilder(*track_, ev::kWarning).SetText(text).AddAt(time);
}

void EventLogDocument::Transducer(const TransducerChange& change) {
    XmlEventBuilder b(*track_, ev::kTransducer);
    b.Text(ev::kChanged, Bstr(TransducerName(change.changed)));
    // Each slot in change.states becomes a child state element, with its name and 1 or 0, appended
    // before the parent is added at change.time.
    for (const auto& [slot, on] : change.states) {
        XmlEventBuilder state(*track_, ev::kState);
        state.Text(ev::kStateName, Bstr(TransducerName(slot))).Int(ev::kStateValue, on ? 1 : 0);
        b.Append(state);
    }
    b.AddAt(change.time);
}

}  // namespace vora::adapter
