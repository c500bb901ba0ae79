#include "pipeline/adapter/EventLogDocument.h"

#include "pipeline/adapter/XmlEventBuilder.h"

namespace vora::adapter {

namespace {

XmlEventBuilder Head(ITrackXML& track, const char* kind, const EventHead& e) {
    XmlEventBuilder b(track, kind);
    b.Int("ser", e.serial).Int("status", e.status);
    return b;
}

void AddAcknowledgement(XmlEventBuilder& b, const Acknowledgement& ack) {
    b.Byte("ack-mode", ack.mode)
        .Int("ack-time", ack.time)
        .Text("ack-id", ack.id)
        .Text("ack-note", ack.note);
}

}  // namespace

void EventLogDocument::User(const EventHead& e, const Bstr& text) {
    XmlEventBuilder b(*track_, "user");
    b.SetText(text).Int("ser", e.serial).Int("status", e.status);
    b.AddAt(e.time);
}

void EventLogDocument::Acknowledged(const char* kind, const EventHead& e, LONG endTime,
                                    const Bstr& text, const Acknowledgement& ack) {
    XmlEventBuilder b = Head(*track_, kind, e);
    b.Int("end-time", endTime);
    AddAcknowledgement(b, ack);
    b.SetText(text).AddAt(e.time);
}

void EventLogDocument::Ended(const char* kind, const EventHead& e, LONG endTime, const Bstr& text) {
    XmlEventBuilder b = Head(*track_, kind, e);
    b.Int("end-time", endTime).SetText(text).AddAt(e.time);
}

void EventLogDocument::TransducersConnected(const EventHead& e, const VARIANT_BOOL (&connected)[6],
                                            const Bstr& text) {
    static const char* const kNames[6] = {"fecg", "aecg", "us1", "us2", "toco", "iup"};
    XmlEventBuilder b = Head(*track_, "transducers-connected", e);
    for (int i = 0; i < 6; ++i)
        b.Int(kNames[i], connected[i] == VARIANT_TRUE ? 1 : 0);
    b.SetText(text).AddAt(e.time);
}

void EventLogDocument::StEvent(const char* kind, const EventHead& e, LONG endTime,
                               const char* name1, BYTE v1, const char* name2, BYTE v2,
                               const Bstr& text, const Acknowledgement& ack) {
    XmlEventBuilder b = Head(*track_, kind, e);
    b.Int("end-time", endTime).Byte(name1, v1).Byte(name2, v2);
    AddAcknowledgement(b, ack);
    b.SetText(text).AddAt(e.time);
}

void EventLogDocument::Unspecified(const EventHead& e, SHORT type, LONG endTime, const Bstr& text,
                                   VARIANT_BOOL bold, const Acknowledgement& ack) {
    XmlEventBuilder b = Head(*track_, "unspecified", e);
    b.Short("type", type).Int("end-time", endTime);
    if (bold == VARIANT_TRUE)
        b.Text("bold", Bstr("1"));
    AddAcknowledgement(b, ack);
    b.SetText(text).AddAt(e.time);
}

void EventLogDocument::Warning(LONG time, const Bstr& text) {
    XmlEventBuilder(*track_, "warning").SetText(text).AddAt(time);
}

void EventLogDocument::Transducer(const TransducerChange& change) {
    XmlEventBuilder b(*track_, "transducer");
    b.Text("changed", Bstr(TransducerName(change.changed)));
    for (const auto& [slot, on] : change.states) {
        XmlEventBuilder state(*track_, "state");
        state.Text("name", Bstr(TransducerName(slot))).Int("value", on ? 1 : 0);
        b.Append(state);
    }
    b.AddAt(change.time);
}

}  // namespace vora::adapter
