/*
 * Tests the XML-backed track. Each event is an element under the root `track` element, and its
 * time is kept in a `t` attribute. AddEvent inserts or moves an element so the children stay
 * sorted by time. The fixture gives each test a fresh track, adds events through
 * CreateEventElement and then AddEvent, and reads them back by walking the ranges that GetAll and
 * GetRange return until IsAtEOF. Other tests cover the start-time attribute, saving, the return
 * codes of ranges and events, and RangeUpdated calls to connected sinks.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/com/MemoryStream.h"
#include "platform/com/Variant.h"
#include "platform/time/LocalTime.h"
#include "store/TrackXML.h"

using namespace vora::store;

namespace {

class XmlTrackTest : public ::testing::Test {
  protected:
    // ASSERT stops the test when creation fails, so no test body runs with a null `track_`.
    void SetUp() override { ASSERT_EQ(TrackXML::TryCreateObject(&track_), S_OK); }

    // The element is created by the track, so it belongs to the track's own document. Its text is
    // set before AddEvent gives it a place and a time. The element is returned so a test can move
    // it, alter it or give it children.
    ComPtr<IXMLDOMElement> Add(LONG t, const char* name = "e", const char* text = nullptr) {
        ComPtr<IUnknown> unk;
        EXPECT_EQ(track_->CreateEventElement(Bstr(name), &unk), S_OK);
        ComPtr<IXMLDOMElement> el = unk.As<IXMLDOMElement>();
        if (text)
            el->put_text(Bstr(text));
        EXPECT_EQ(track_->AddEvent(t, unk.Get()), S_OK);
        return el;
    }

    // "name:t" of every child of the root, in document order.
    std::vector<std::string> Children() {
        ComPtr<IRange> r;
        EXPECT_EQ(track_->GetAll(&r), S_OK);
        return Walk(r.Get());
    }

    static std::vector<std::string> Walk(IRange* r) {
        std::vector<std::string> out;
        // MoveFirst is followed by an EOF check before anything is read, so an empty range yields
        // an empty vector and the loop only ends at EOF.
        for (r->MoveFirst();; r->MoveNext()) {
            VARIANT_BOOL eof = 0;
            r->IsAtEOF(&eof);
            if (eof == VARIANT_TRUE)
                break;
            ComPtr<IUnknown> data;
            // Data comes from the IRangeXML interface. The node's name and the range's Time make
            // the entry, such as "a:10".
            EXPECT_EQ(static_cast<IRangeXML*>(r)->Data(&data), S_OK);
            Bstr name;
            data.As<IXMLDOMNode>()->get_nodeName(&name);
            LONG t = 0;
            EXPECT_EQ(r->Time(&t), S_OK);
            out.push_back(name.Str() + ":" + std::to_string(t));
        }
        return out;
    }

    // Both bounds are inclusive, as SelectsOnlyEventsWithinTheTimes shows.
    std::vector<std::string> Range(LONG t1, LONG t2) {
        ComPtr<IRange> r;
        EXPECT_EQ(track_->GetRange(t1, t2, &r), S_OK);
        return Walk(r.Get());
    }

    // A fresh track for each test. ElementsAndRangesOutliveTheirPlaceInTheTrack releases it early.
    ComPtr<TrackXML> track_;
};

}  // namespace

TEST_F(XmlTrackTest, StartsAsAnEmptyTrackElement) {
    LONG n = -1, last = 0;
    Bstr name, tag;
    DATE start = 0;
    track_->get_Length(&n);
    track_->get_LastEventTime(&last);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(last, -1);
    EXPECT_EQ(track_->get_Name(&name), S_OK);
    EXPECT_EQ(track_->get_Tag(&tag), S_OK);
    EXPECT_EQ(name.Str(), "");
    EXPECT_EQ(tag.Str(), "");
    // With no `start-time` attribute, both calls report DISP_E_TYPEMISMATCH instead of a zero
    // date.
    EXPECT_EQ(track_->get_StartTime(&start), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(track_->ToAbsoluteTime(0, 0, &start), DISP_E_TYPEMISMATCH);
    ETrackType type{};
    track_->get_Type(&type);
    EXPECT_EQ(type, ttXML);

    ComPtr<IRange> r;
    track_->GetAll(&r);
    VARIANT_BOOL b = 0;
    r->IsEmpty(&b);
    EXPECT_EQ(b, VARIANT_TRUE);
    r->IsAtEOF(&b);
    EXPECT_EQ(b, VARIANT_TRUE);

    track_->put_Name(Bstr("Events"));
    ComPtr<IUnknown> docUnk;
    track_->get_Xml(&docUnk);
    Bstr xml;
    docUnk.As<IXMLDOMDocument>()->get_xml(&xml);
    // The element is self-closing because it has no events, and `tag` is written before `name`.
    EXPECT_NE(xml.Str().find("<track tag=\"\" name=\"Events\"/>"), std::string::npos) << xml.Str();
    track_->get_Name(&name);
    EXPECT_EQ(name.Str(), "Events");
}

// An element goes after every child whose time is less than or equal to its own. So b:30, added
// before d:30, stays ahead of it, and -5 goes first.
TEST_F(XmlTrackTest, InsertsInTimeOrderAfterEqualTimes) {
    Add(10, "a");
    Add(30, "b");
    Add(20, "c");
    Add(30, "d");
    Add(-5, "f");
    EXPECT_EQ(Children(), (std::vector<std::string>{"f:-5", "a:10", "c:20", "b:30", "d:30"}));
    LONG last = 0, n = 0;
    track_->get_LastEventTime(&last);
    track_->get_Length(&n);
    // LastEventTime is the time of the last child, 30, not of the event added last (-5).
    EXPECT_EQ(last, 30);
    EXPECT_EQ(n, 5);
}

TEST_F(XmlTrackTest, SelectsOnlyEventsWithinTheTimes) {
    for (LONG t : {0, 10, 20, 30})
        Add(t);
    // Range(10, 20) gives the events at 10 and 20; 11..19 holds none; reversed bounds give an
    // empty range rather than being swapped.
    EXPECT_EQ(Range(10, 20), (std::vector<std::string>{"e:10", "e:20"}));  // no event after t2
    EXPECT_TRUE(Range(11, 19).empty());
    EXPECT_TRUE(Range(20, 10).empty());
    EXPECT_EQ(Range(-100, 0), (std::vector<std::string>{"e:0"}));
}

// A range fresh from GetAll has no current node, so its readers return E_POINTER. Only forward
// movement is implemented.
TEST_F(XmlTrackTest, RangeHasItsOwnReturnCodes) {
    Add(10, "e", "Warning text");
    ComPtr<IRange> r;
    track_->GetAll(&r);
    LONG t = 0;
    Bstr s;
    ComPtr<IUnknown> data;
    VARIANT_BOOL b = 0;
    r->IsAtEOF(&b);
    EXPECT_EQ(b, VARIANT_TRUE);  // nothing current before the first move
    EXPECT_EQ(r->Time(&t), E_POINTER);
    EXPECT_EQ(r->StringData(&s), E_POINTER);
    EXPECT_EQ(r.As<IRangeXML>()->Data(&data), E_POINTER);
    EXPECT_EQ(r->MoveLast(), E_NOTIMPL);
    EXPECT_EQ(r->MovePrevious(), E_NOTIMPL);
    EXPECT_EQ(r->IsAtBOF(&b), E_NOTIMPL);
    // From before the start, MoveNext lands on the first node, as MoveFirst would.
    EXPECT_EQ(r->MoveNext(), S_OK);  // from the start: the first node
    EXPECT_EQ(r->StringData(&s), S_OK);
    EXPECT_EQ(s.Str(), "Warning text");
    EXPECT_EQ(r->MoveNext(), S_OK);
    // The second MoveNext passes the single node, and the third leaves the range at EOF while
    // still returning S_OK.
    EXPECT_EQ(r->MoveNext(), S_OK);  // at EOF it stays there
    r->IsAtEOF(&b);
    EXPECT_EQ(b, VARIANT_TRUE);
    ComPtr<IEvent> e;
    // The event made at EOF has no element, so its getters return E_POINTER. get_VarData
    // overwrites the preset 3 with VT_EMPTY.
    EXPECT_EQ(r->Event(&e), S_OK);  // an event without an element
    EXPECT_EQ(e->get_Time(&t), E_POINTER);
    Variant v(LONG{3});
    EXPECT_EQ(e->get_VarData(&v), E_POINTER);
    EXPECT_EQ(v.vt(), VT_EMPTY);
}

TEST_F(XmlTrackTest, TextOfAnEventJoinsItsDescendants) {
    auto el = Add(5, "e", "Warning text");
    ComPtr<IXMLDOMDocument> doc;
    ComPtr<IUnknown> docUnk;
    track_->get_Xml(&docUnk);
    doc = docUnk.As<IXMLDOMDocument>();
    ComPtr<IXMLDOMElement> child;
    doc->createElement(Bstr("c"), &child);
    child->put_text(Bstr("x"));
    el->appendChild(child.Get(), nullptr);
    ComPtr<IRange> r;
    track_->GetAll(&r);
    r->MoveFirst();
    Bstr s;
    r->StringData(&s);
    // StringData joins the element's own text with that of its descendants: "Warning text" + "x".
    EXPECT_EQ(s.Str(), "Warning textx");
    ComPtr<IEvent> e;
    r->Event(&e);
    Variant v;
    ASSERT_EQ(e->get_VarData(&v), S_OK);
    // VarData hands out the element itself as a dispatch pointer.
    EXPECT_EQ(v.vt(), VT_DISPATCH);
    LONG t = 0;
    e->get_Time(&t);
    EXPECT_EQ(t, 5);
}

// Only an element that is not the root can become an event. A text node, null or the document give
// E_POINTER, and the root gives E_INVALIDARG. None of these leaves a trace: the root gets no `t`
// and the length stays 0.
TEST_F(XmlTrackTest, AddEventRefusesWhatIsNoEventElement) {
    ComPtr<IUnknown> docUnk;
    track_->get_Xml(&docUnk);
    auto doc = docUnk.As<IXMLDOMDocument>();
    ComPtr<IXMLDOMNode> text;
    doc->createTextNode(Bstr("t"), &text);
    EXPECT_EQ(track_->AddEvent(0, text.Get()), E_POINTER);
    EXPECT_EQ(track_->AddEvent(0, nullptr), E_POINTER);
    EXPECT_EQ(track_->AddEvent(0, doc.Get()), E_POINTER);
    ComPtr<IXMLDOMElement> root;
    doc->get_documentElement(&root);
    EXPECT_EQ(track_->AddEvent(0, root.Get()), E_INVALIDARG);  // no cycles
    Bstr t;
    EXPECT_EQ(root->getAttributeText(Bstr("t"), &t), S_FALSE);  // and no `t` on the root
    LONG n = -1;
    track_->get_Length(&n);
    EXPECT_EQ(n, 0);
}

// Adding an element that is already a child moves it. It leaves its old place, is reinserted by
// its new time, and its `t` is rewritten.
TEST_F(XmlTrackTest, AnElementAlreadyInTheTrackMovesToItsNewTime) {
    Add(10, "a");
    auto b = Add(20, "b");
    Add(30, "c");
    ASSERT_EQ(track_->AddEvent(40, b.Get()), S_OK);
    EXPECT_EQ(Children(), (std::vector<std::string>{"a:10", "c:30", "b:40"}));
    ASSERT_EQ(track_->AddEvent(5, b.Get()), S_OK);
    EXPECT_EQ(Children(), (std::vector<std::string>{"b:5", "a:10", "c:30"}));
    // Moving an element to the time it already has keeps the order unchanged.
    ASSERT_EQ(track_->AddEvent(5, b.Get()), S_OK);  // onto its own place
    EXPECT_EQ(Children(), (std::vector<std::string>{"b:5", "a:10", "c:30"}));
}

TEST_F(XmlTrackTest, ABadTimeInTheTrackStopsTheInsertion) {
    Add(10, "a");
    auto b = Add(20, "b");
    b->setAttributeText(Bstr("t"), Bstr("late"));
    ComPtr<IUnknown> unk;
    track_->CreateEventElement(Bstr("n"), &unk);
    // Finding a place for 15 reads b's `t`, which is "late", so insertion fails with
    // DISP_E_TYPEMISMATCH.
    EXPECT_EQ(track_->AddEvent(15, unk.Get()), DISP_E_TYPEMISMATCH);
    Bstr t;  // not given its time: its place was never found
    EXPECT_EQ(unk.As<IXMLDOMElement>()->getAttributeText(Bstr("t"), &t), S_FALSE);
    LONG last = 0;
    // The last child is b, so reading its "late" time fails the same way.
    EXPECT_EQ(track_->get_LastEventTime(&last), DISP_E_TYPEMISMATCH);
}

// The range and the event keep their element alive. After it is removed and the test's pointers to
// it, the track, the document and the root are released, both still read "kept" and 10, and
// MoveNext still succeeds.
TEST_F(XmlTrackTest, ElementsAndRangesOutliveTheirPlaceInTheTrack) {
    auto a = Add(10, "a", "kept");
    ComPtr<IRange> r;
    track_->GetAll(&r);
    r->MoveFirst();
    ComPtr<IEvent> e;
    r->Event(&e);
    ComPtr<IUnknown> docUnk;
    track_->get_Xml(&docUnk);
    ComPtr<IXMLDOMElement> root;
    docUnk.As<IXMLDOMDocument>()->get_documentElement(&root);
    root->removeChild(a.Get(), nullptr);
    a = nullptr;
    track_ = nullptr;
    docUnk = nullptr;
    root = nullptr;
    Bstr s;
    EXPECT_EQ(r->StringData(&s), S_OK);
    EXPECT_EQ(s.Str(), "kept");
    LONG t = 0;
    EXPECT_EQ(e->get_Time(&t), S_OK);
    EXPECT_EQ(t, 10);
    EXPECT_EQ(r->MoveNext(), S_OK);
}

TEST_F(XmlTrackTest, StartTimeRoundTripsInTheFixedForm) {
    vora::datetime::SetUtcOffsetOverride(-300);
    // An OLE DATE counts days, so the time of day is added as seconds over 86400.
    const DATE start = 46369.0 + (13 * 3600 + 40 * 60 + 44) / 86400.0;  // 12/13/2026 1:40:44 PM
    EXPECT_EQ(track_->put_StartTime(start), S_OK);
    ComPtr<IUnknown> docUnk;
    track_->get_Xml(&docUnk);
    ComPtr<IXMLDOMElement> root;
    docUnk.As<IXMLDOMDocument>()->get_documentElement(&root);
    Bstr text;
    root->getAttributeText(Bstr("start-time"), &text);
    EXPECT_EQ(text.Str(), "12/13/2026 1:40:44 PM");
    DATE back = 0, local = 0;
    EXPECT_EQ(track_->get_StartTime(&back), S_OK);
    // The attribute holds whole seconds, so reading it back is only exact to within half a second.
    EXPECT_NEAR(back, start, 0.5 / 86400);
    EXPECT_EQ(track_->get_LocalStartTime(&local), S_OK);
    // The override is -300 minutes, five hours, so the local start is start - 5/24.
    EXPECT_NEAR(local, start - 5.0 / 24, 1e-6);
    DATE abs = 0;
    EXPECT_EQ(track_->ToAbsoluteTime(60000, 0, &abs), S_OK);
    // 60000 ms is 60 s, which is 60/86400 of a day added to the start.
    EXPECT_NEAR(abs, start + 60.0 / 86400, 1e-6);
    // Reset so later tests do not run with the fixed offset.
    vora::datetime::SetUtcOffsetOverride(std::nullopt);
}

TEST_F(XmlTrackTest, SavesTheDocument) {
    Add(1, "e", "a<b");
    auto stream = MemoryStream::Create();
    EXPECT_EQ(track_->Save(stream.Get(), TRUE_), S_OK);
    std::string text(stream->Bytes().begin(), stream->Bytes().end());
    // The time is written as the `t` attribute, and the text's `<` is escaped.
    EXPECT_NE(text.find("<e t=\"1\">a&lt;b</e>"), std::string::npos) << text;
    EXPECT_TRUE(FAILED(track_->SaveToFile(Bstr("/nonexistent-folder/track.xml"))));
    // A name of this process only: other test processes save beside it at the same time.
    const std::string path = ::testing::TempDir() + "/track-" + std::to_string(getpid()) + ".xml";
    EXPECT_EQ(track_->SaveToFile(Bstr(path)), S_OK);
    EXPECT_TRUE(std::filesystem::remove(path));
}

TEST_F(XmlTrackTest, FiresRangeUpdatedToConnectedSinks) {
    // The sink only records calls. It returns E_FAIL to show that a failing sink does not make
    // AddEvent fail.
    struct Sink final : ComObject<Sink, _TrackEvents> {
        std::vector<std::pair<LONG, LONG>> calls;
        HRESULT RangeUpdated(LONG t1, LONG t2) override {
            calls.emplace_back(t1, t2);
            return E_FAIL;  // ignored
        }
    };
    auto sink = Sink::CreateObject();
    ComPtr<IConnectionPoint> cp;
    ASSERT_EQ(track_->FindConnectionPoint(_TrackEvents::iid, &cp), S_OK);
    DWORD cookie = 0;
    ASSERT_EQ(cp->Advise(sink->Identity(), &cookie), S_OK);
    Add(7);
    // One AddEvent fires one RangeUpdated with t1 = 7 and t2 = -1.
    EXPECT_EQ(sink->calls, (std::vector<std::pair<LONG, LONG>>{{7, -1}}));
    cp->Unadvise(cookie);
}
