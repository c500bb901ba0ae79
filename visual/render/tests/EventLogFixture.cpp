/*
 * Builds event-log documents for the render tests by driving the store's XML track through its own
 * COM calls, so elements take the form and order the track gives them. A TrackBuilder creates the
 * track with the fixed start time; Add and Transducer each create an element through the track,
 * fill it and pass it to AddEvent at its t. Track and Document then hand the result to the
 * stylesheets. Each step checks its HRESULT with a non-fatal expectation, so a failing step marks
 * the test and the build goes on.
 */
#include "visual/render/tests/EventLogFixture.h"

#include <gtest/gtest.h>

#include "platform/com/Variant.h"
#include "platform/time/OleDate.h"
#include "store/TrackXML.h"

namespace vora::visual::test {

// SystemTimeToVariantTime returns nonzero on success. The tests' expected clock times, such as
// 14:40 for t = 0 under a +60 minute offset, all rest on this value.
DATE FixtureStart() {
    SYSTEMTIME st{};
    st.wYear = 2026;
    st.wMonth = 12;
    st.wDay = 13;
    st.wHour = 13;
    st.wMinute = 40;
    st.wSecond = 44;
    DATE d = 0;
    EXPECT_TRUE(SystemTimeToVariantTime(&st, &d));
    return d;
}

TrackBuilder::TrackBuilder() {
    auto track = store::TrackXML::CreateObject();
    // The start is set before any event is added, because the stylesheets count every row's clock
    // time from it.
    EXPECT_EQ(track->put_StartTime(FixtureStart()), S_OK);
    track_ = track.Get();
}

TrackBuilder& TrackBuilder::Add(LONG t, const char* name, Attributes attributes,
                                const std::string& text) {
    ComPtr<IUnknown> unk;
    EXPECT_EQ(track_->CreateEventElement(Bstr(name), &unk), S_OK);
    auto element = unk.As<IXMLDOMElement>();
    for (const auto& [attribute, value] : attributes) {
        EXPECT_EQ(element->setAttributeText(Bstr(attribute), Bstr(value)), S_OK);
    }
    // With an empty text, put_text is never called, so the default argument leaves the element
    // without text.
    if (!text.empty()) {
        EXPECT_EQ(element->put_text(Bstr(text)), S_OK);
    }
    EXPECT_EQ(track_->AddEvent(t, unk.Get()), S_OK);
    return *this;
}

TrackBuilder& TrackBuilder::Transducer(LONG t, const char* changed,
                                       std::initializer_list<std::pair<const char*, int>> states) {
    ComPtr<IUnknown> unk;
    EXPECT_EQ(track_->CreateEventElement(Bstr("transducer"), &unk), S_OK);
    auto element = unk.As<IXMLDOMElement>();
    EXPECT_EQ(element->setAttributeText(Bstr("changed"), Bstr(changed)), S_OK);
    // Each state becomes a child element in the order given, with its value stored as a 4-byte
    // integer variant. StandardEventLog passes the full set of states at each change, not only the
    // one named in changed.
    for (const auto& [name, value] : states) {
        ComPtr<IUnknown> stateUnk;
        EXPECT_EQ(track_->CreateEventElement(Bstr("state"), &stateUnk), S_OK);
        auto state = stateUnk.As<IXMLDOMElement>();
        state->setAttributeText(Bstr("name"), Bstr(name));
        state->setAttribute(Bstr("value"), Variant::I4(value));
        EXPECT_EQ(element->appendChild(state.Get(), nullptr), S_OK);
    }
    EXPECT_EQ(track_->AddEvent(t, unk.Get()), S_OK);
    return *this;
}

ComPtr<IXMLDOMDocument> TrackBuilder::Document() const {
    ComPtr<IUnknown> unk;
    EXPECT_EQ(track_->get_Xml(&unk), S_OK);
    return unk.As<IXMLDOMDocument>();
}

// Events enter the track in call order. Serials 1 and 2 each appear twice and both pauses share t
// = 400000, which the row tests expect to come out as fewer rows.
TrackBuilder StandardEventLog() {
    TrackBuilder b;
    b.Add(60000, "user", {{"ser", "1"}, {"status", "2"}}, "first note")
        .Add(120000, "user", {{"ser", "1"}, {"status", "0"}}, "note final")
        .Add(180000, "user", {{"ser", "2"}, {"status", "0"}}, "withdrawn")
        .Add(240000, "user", {{"ser", "2"}, {"status", "1"}}, "withdrawn")
        .Add(300000, "breech",
             {{"ser", "3"},
              {"status", "2"},
              {"end-time", "0"},
              {"ack-mode", "2"},
              {"ack-time", "360000"},
              {"ack-id", "Dr A"},
              {"ack-note", ""}})
        .Add(400000, "system-pause", {{"ser", "4"}, {"status", "0"}, {"end-time", "1000000"}})
        .Add(400000, "system-pause", {{"ser", "5"}, {"status", "0"}, {"end-time", "1000000"}})
        .Transducer(450000, "AECG", {{"AECG", 1}, {"TOCO", 1}})
        .Transducer(460000, "US1", {{"AECG", 1}, {"US1", 0}, {"TOCO", 1}})
        .Add(470000, "warning", {}, "Record 12 was cut short")
        .Add(500000, "episodic-tqrs-raise",
             {{"ser", "6"},
              {"status", "0"},
              {"end-time", "510000"},
              {"baseline10", "5"},
              {"maxTQRS", "25"},
              {"ack-mode", "2"},
              {"ack-time", "520000"},
              {"ack-id", ""},
              {"ack-note", ""}})
        .Add(600000, "unspecified",
             {{"ser", "7"},
              {"status", "0"},
              {"type", "99"},
              {"end-time", "0"},
              {"bold", "1"},
              {"ack-mode", "0"},
              {"ack-time", "0"},
              {"ack-id", ""},
              {"ack-note", ""}},
             "Custom")
        .Add(700000, "check-electrode",
             {{"ser", "8"},
              {"status", "0"},
              {"end-time", "-1"},
              {"ack-mode", "0"},
              {"ack-time", "0"},
              {"ack-id", ""},
              {"ack-note", ""}});
    // The returned copy holds the same track pointer, so it still reaches every event added above.
    return b;
}

}  // namespace vora::visual::test
