/*
 * Tests the numeric track classes for byte, short, long and double values through their COM
 * interfaces. It covers event storage and lookup, ranges as cursors over the events, event
 * snapshots, stream saving, absolute-time conversion, interface answers and hover text. The
 * helpers build a byte track from (time, value) pairs, fetch its full range as IRangeByte, and
 * read a range's current time or a VARIANT_BOOL query. Each helper fails the test when the
 * underlying call does not return S_OK.
 */
#include <gtest/gtest.h>

#include "platform/com/MemoryStream.h"
#include "platform/com/Variant.h"
#include "platform/time/LocalTime.h"
#include "store/NumericTracks.h"

using namespace vora::store;

namespace {

using Bytes = std::vector<uint8_t>;

ComPtr<IRangeByte> All(TrackByte* t) {
    ComPtr<IRange> r;
    EXPECT_EQ(t->GetAll(&r), S_OK);
    // GetAll hands out a plain IRange; the typed interface is queried so that Data yields a BYTE.
    return r.As<IRangeByte>();
}

ComPtr<TrackByte> ByteTrack(std::initializer_list<std::pair<LONG, BYTE>> events) {
    auto t = TrackByte::CreateObject();
    for (auto [time, v] : events)
        EXPECT_EQ(t->AddEvent(time, v), S_OK);
    return t;
}

LONG TimeAt(IRange* r) {
    LONG t = -99;
    EXPECT_EQ(r->Time(&t), S_OK);
    return t;
}

bool Is(HRESULT (IRange::*query)(VARIANT_BOOL*), IRange* r) {
    // Starting from 7, which is neither VARIANT_TRUE nor VARIANT_FALSE, an output left unwritten
    // reads as false, while the EXPECT still flags the failed call.
    VARIANT_BOOL b = 7;
    EXPECT_EQ((r->*query)(&b), S_OK);
    return b == VARIANT_TRUE;
}

}  // namespace

TEST(NumericTrack, StartsEmptyWithDefinedFields) {
    auto t = TrackByte::CreateObject();
    LONG n = -1, last = 0;
    Bstr name, tag;
    BYTE limit = 9;
    DATE start = 9;
    EXPECT_EQ(t->get_Length(&n), S_OK);
    EXPECT_EQ(n, 0);
    t->get_LastEventTime(&last);
    EXPECT_EQ(last, -1);
    t->get_Name(&name);
    t->get_Tag(&tag);
    EXPECT_EQ(name.Str(), "Unnamed Track");
    EXPECT_FALSE(tag.IsNull());
    EXPECT_EQ(tag.Str(), "");
    t->get_PenUpValue(&limit);
    EXPECT_EQ(limit, 0);
    t->get_StartTime(&start);
    EXPECT_EQ(start, 0.0);
    EXPECT_EQ(t->IsDirty(), S_FALSE);
    // On an empty track, GetEvent fails with E_FAIL for any time, and SaveToFile is refused
    // without touching the file system.
    EXPECT_EQ(t->GetEvent(0, &limit), E_FAIL);
    EXPECT_EQ(t->SaveToFile(Bstr("/tmp/never-written")), E_NOTIMPL);
    EXPECT_EQ(t->get_Length(nullptr), E_POINTER);
    EXPECT_EQ(t->GetRange(0, 1000, nullptr), E_POINTER);

    ComPtr<IRange> r;
    // An empty selection is still a range object: both GetRange and GetAll succeed and report
    // IsEmpty.
    ASSERT_EQ(t->GetRange(0, 1000, &r), S_OK);
    EXPECT_TRUE(Is(&IRange::IsEmpty, r.Get()));
    ASSERT_EQ(t->GetAll(&r), S_OK);
    EXPECT_TRUE(Is(&IRange::IsEmpty, r.Get()));
}

TEST(NumericTrack, TextsAreStoredUpToTheirFirstNull) {
    auto t = TrackShort::CreateObject();
    Bstr out;
    // The name is built from eight bytes with an embedded null; only the text before the null is
    // kept.
    t->put_Name(Bstr(std::string("FHR\0junk", 8)));
    t->get_Name(&out);
    EXPECT_EQ(out.Str(), "FHR");
    // A null tag stays null instead of becoming the empty, non-null text a new track starts with.
    t->put_Tag(Bstr());
    t->get_Tag(&out);
    EXPECT_TRUE(out.IsNull());
}

TEST(NumericTrack, EqualTimesGoLastAndLookupsFindTheFirst) {
    auto t = ByteTrack({{10, 1}, {20, 'a'}, {20, 'b'}, {15, 2}});
    LONG last = 0;
    t->get_LastEventTime(&last);
    EXPECT_EQ(last, 20);
    BYTE v = 0;
    // Among equal times, lookup finds the first stored ('a'), and ReplaceEvent changes that same
    // one.
    EXPECT_EQ(t->GetEvent(20, &v), S_OK);
    EXPECT_EQ(v, 'a');
    EXPECT_EQ(t->ReplaceEvent(20, 'c'), S_OK);
    EXPECT_EQ(t->ReplaceEvent(21, 'c'), E_FAIL);
    EXPECT_EQ(t->GetEvent(30, &v), E_FAIL);
    EXPECT_EQ(t->GetEvent(20, nullptr), E_POINTER);
    // Four adds and one successful replace leave the change count at 4, so replacing a value in
    // place is not counted as a change.
    EXPECT_EQ(t->GetEvents().ChangeCount(), 4);

    auto r = All(t.Get());
    std::vector<std::pair<LONG, BYTE>> walked;
    for (r->MoveFirst(); !Is(&IRange::IsAtEOF, r.Get()); r->MoveNext()) {
        BYTE d = 0;
        r->Data(&d);
        walked.emplace_back(TimeAt(r.Get()), d);
    }
    // The out-of-order 15 sits between 10 and 20, and the replaced value leads the two events at
    // 20.
    EXPECT_EQ(walked, (std::vector<std::pair<LONG, BYTE>>{{10, 1}, {15, 2}, {20, 'c'}, {20, 'b'}}));
}

TEST(NumericTrack, LimitsAreStoredUnchecked) {
    auto t = TrackByte::CreateObject();
    t->put_MinValue(200);
    t->put_MaxValue(100);
    t->put_PenUpValue(255);
    // Min above max and a value outside both are stored as given; nothing reorders or clamps them.
    t->AddEvent(0, 150);  // outside the limits: kept
    BYTE v = 0;
    t->get_MinValue(&v);
    EXPECT_EQ(v, 200);
    t->get_MaxValue(&v);
    EXPECT_EQ(v, 100);
    t->GetEvent(0, &v);
    EXPECT_EQ(v, 150);
    EXPECT_EQ(t->get_MaxValue(nullptr), E_POINTER);
}

TEST(NumericRange, WalksBackwardsWithTheBofMark) {
    auto t = ByteTrack({{10, 1}, {20, 2}, {30, 3}});
    auto r = All(t.Get());
    EXPECT_EQ(r->MoveLast(), S_OK);
    EXPECT_EQ(TimeAt(r.Get()), 30);
    std::vector<LONG> back;
    // MovePrevious on the first event sets the BOF mark instead of moving, which ends this loop
    // after 10 has been read.
    while (!Is(&IRange::IsAtBOF, r.Get())) {
        back.push_back(TimeAt(r.Get()));
        r->MovePrevious();
    }
    EXPECT_EQ(back, (std::vector<LONG>{30, 20, 10}));
    EXPECT_EQ(TimeAt(r.Get()), 10);  // the mark does not move the cursor
    r->MoveNext();
    EXPECT_FALSE(Is(&IRange::IsAtBOF, r.Get()));
    r->MoveLast();
    r->MoveNext();
    LONG time = 0;
    BYTE d = 0;
    // At EOF, every read and further move fails with E_FAIL rather than reading past the events.
    EXPECT_EQ(r->Time(&time), E_FAIL);
    EXPECT_EQ(r->Data(&d), E_FAIL);
    EXPECT_EQ(r->MoveNext(), E_FAIL);
    Bstr s;
    EXPECT_EQ(r->StringData(&s), E_FAIL);
    ComPtr<IEvent> e;
    EXPECT_EQ(r->Event(&e), E_FAIL);
}

TEST(NumericRange, SelectsByTimeWithTheEventAfterT2) {
    auto t = ByteTrack({{0, 0}, {10, 1}, {20, 2}, {30, 3}});
    ComPtr<IRange> r;
    ASSERT_EQ(t->GetRange(11, 19, &r), S_OK);
    // 11..19 holds no event, so the range holds only the first event after t2.
    EXPECT_EQ(TimeAt(r.Get()), 20);
    r->MoveNext();
    EXPECT_TRUE(Is(&IRange::IsAtEOF, r.Get()));
    ComPtr<IRangeByte> typed = r.As<IRangeByte>();
    EXPECT_TRUE(typed);
    // Count and MoveTo belong to the store's own code.
    auto* range = static_cast<RangeByte*>(typed.Get());
    LONG n = 0;
    ASSERT_EQ(t->GetRange(0, 20, &r), S_OK);
    range = static_cast<RangeByte*>(r.As<IRangeByte>().Get());
    range->Count(&n);
    // 0..20 holds 0, 10 and 20 plus the first event after t2, which is 30: four events.
    EXPECT_EQ(n, 4);
    EXPECT_EQ(range->MoveTo(2), S_OK);
    EXPECT_EQ(TimeAt(r.Get()), 20);
    // MoveTo counts from the range's first event, so n equal to the count is refused. Afterwards
    // the cursor reads the first event.
    EXPECT_EQ(range->MoveTo(4), E_INVALIDARG);
    EXPECT_EQ(TimeAt(r.Get()), 0);
}

TEST(NumericRange, GivesTextsAndEventSnapshots) {
    auto b = ByteTrack({{0, 200}, {5, 7}});
    auto r = All(b.Get());
    Bstr s;
    r->StringData(&s);
    // StringData gives the value as decimal text; the short track below shows a negative value
    // keeps its sign.
    EXPECT_EQ(s.Str(), "200");
    ComPtr<IEvent> e;
    ASSERT_EQ(r->Event(&e), S_OK);
    r->MoveNext();
    LONG time = -1;
    e->get_Time(&time);
    EXPECT_EQ(time, 0);  // a snapshot: the range moved on, the event did not
    BYTE d = 0;
    e.As<IEventByte>()->get_Data(&d);
    EXPECT_EQ(d, 200);
    ASSERT_EQ(r->Event(&e), S_OK);
    Variant v;
    e->get_VarData(&v);
    // The snapshot's VarData carries the value's own type, VT_UI1 for a byte track.
    EXPECT_EQ(v.vt(), VT_UI1);
    EXPECT_EQ(v.bVal(), 7);

    auto sh = TrackShort::CreateObject();
    sh->AddEvent(0, -5);
    ComPtr<IRange> rs;
    sh->GetAll(&rs);
    rs->StringData(&s);
    EXPECT_EQ(s.Str(), "-5");
}

TEST(NumericEvent, SetVarDataConvertsOrKeepsTheValue) {
    auto e = EventShort::CreateObject();
    EXPECT_EQ(e->SetVarData(Variant("12")), S_OK);
    SHORT d = 0;
    e->get_Data(&d);
    EXPECT_EQ(d, 12);
    // 70000 does not fit in a SHORT and "abc" is no number. Both conversions fail with their own
    // codes, and the stored 12 is kept.
    EXPECT_EQ(e->SetVarData(Variant(LONG{70000})), DISP_E_OVERFLOW);
    EXPECT_EQ(e->SetVarData(Variant("abc")), DISP_E_TYPEMISMATCH);
    e->get_Data(&d);
    EXPECT_EQ(d, 12);
}

TEST(NumericRange, MadeByClassIdHasNoTrack) {
    auto r = RangeDouble::CreateObject();
    VARIANT_BOOL b = 0;
    double d = 0;
    // A range created directly by its class has no track behind it, so every call fails with
    // E_FAIL instead of acting as an empty range.
    EXPECT_EQ(r->IsEmpty(&b), E_FAIL);
    EXPECT_EQ(r->Data(&d), E_FAIL);
    EXPECT_EQ(r->MoveFirst(), E_FAIL);
    EXPECT_EQ(r->MoveTo(0), E_FAIL);
}

TEST(NumericRange, StaysSafeWhileTheTrackGrows) {
    auto t = ByteTrack({{10, 1}, {20, 2}});
    auto r = All(t.Get());
    r->MoveLast();
    for (LONG i = 0; i < 1000; ++i)
        t->AddEvent(i % 7, 9);  // moves the array many times
    LONG time = 0;
    EXPECT_EQ(r->Time(&time), S_OK);  // an index, read in the current array
}

TEST(NumericTrack, SavesTheOriginalStreamForm) {
    struct Case {
        const char* name;
        ComPtr<IPersistStream> track;
        Bytes expected;
    };
    auto b = ByteTrack({{0, 5}, {500, 7}});
    auto s = TrackShort::CreateObject();
    s->AddEvent(1, -1);
    auto l = TrackLong::CreateObject();
    l->AddEvent(-2, 0x01020304);
    auto d = TrackDouble::CreateObject();
    d->AddEvent(0, 1.0);
    const Case cases[] = {
        {"byte", b.As<IPersistStream>(), {0, 0, 0, 0, 5, 0xF4, 1, 0, 0, 7}},
        {"short", s.As<IPersistStream>(), {1, 0, 0, 0, 0xFF, 0xFF}},
        {"long", l.As<IPersistStream>(), {0xFE, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1}},
        {"double", d.As<IPersistStream>(), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
    };
    // Each track is saved into a fresh memory stream and its bytes are compared whole. Any change
    // to the order, width or byte order of the written times and values shows here.
    for (const Case& c : cases) {
        auto stream = MemoryStream::Create();
        EXPECT_EQ(c.track->Save(stream.Get(), TRUE_), S_OK) << c.name;
        EXPECT_EQ(stream->Bytes(), c.expected) << c.name;
    }
    CLSID id{};
    EXPECT_EQ(b->GetClassID(&id), S_OK);
    EXPECT_EQ(id, CLSID_TrackByte);
    // A null output is refused with E_FAIL, not E_POINTER.
    EXPECT_EQ(b->GetClassID(nullptr), E_FAIL);
}

TEST(NumericTrack, AFailedWriteStopsTheSave) {
    auto b = ByteTrack({{0, 5}, {500, 7}});
    auto stream = MemoryStream::Create();
    stream->FailWriteCall(2, STG_E_MEDIUMFULL);  // the first event's value
    EXPECT_EQ(b->Save(stream.Get(), TRUE_), STG_E_MEDIUMFULL);
    // No write follows the failing one: Save returns the stream's error after exactly two write
    // calls.
    EXPECT_EQ(stream->WriteCalls(), 2u);
    EXPECT_EQ(b->Save(nullptr, TRUE_), E_POINTER);
}

TEST(NumericTrack, ConvertsEventTimesToAbsoluteTimes) {
    // A fixed offset of 120 minutes makes local time UTC plus two hours whatever the machine's
    // zone. Only EXPECT checks sit before the clear at the end, so none of them skips it.
    vora::datetime::SetUtcOffsetOverride(120);
    auto t = TrackByte::CreateObject();
    const DATE start = 46000 + 8.0 / 24;  // 08:00:00 UTC
    t->put_StartTime(start);
    DATE utc = 0, one = 0, local = 0, localStart = 0;
    // Event times are milliseconds: 90000 adds 90 seconds, that is 90/86400 of a day, to the start
    // date.
    EXPECT_EQ(t->ToAbsoluteTime(90000, 0, &utc), S_OK);
    EXPECT_NEAR(utc, start + 90.0 / 86400, 1e-9);
    t->ToAbsoluteTime(90000, 1, &one);  // only VARIANT_TRUE means local
    EXPECT_EQ(one, utc);
    t->ToAbsoluteTime(90000, VARIANT_TRUE, &local);
    EXPECT_NEAR(local, utc + 2.0 / 24, 1e-9);
    t->get_LocalStartTime(&localStart);
    EXPECT_NEAR(localStart, start + 2.0 / 24, 1e-9);
    t->ToAbsoluteTime(-90000, 0, &utc);
    EXPECT_NEAR(utc, start - 90.0 / 86400, 1e-9);

    // Outside the calendar: refused, output untouched.
    t->put_StartTime(1e9);
    DATE out = 42;
    EXPECT_EQ(t->ToAbsoluteTime(0, 0, &out), E_INVALIDARG);
    EXPECT_EQ(t->get_LocalStartTime(&out), E_INVALIDARG);
    EXPECT_EQ(out, 42);
    vora::datetime::SetUtcOffsetOverride(std::nullopt);
}

TEST(NumericTrack, AnswersItsInterfacesAndType) {
    struct Case {
        ComPtr<IUnknown> track;
        ETrackType type;
    };
    const Case cases[] = {{ComPtr<IUnknown>(TrackByte::CreateObject()->Identity()), ttByte},
                          {ComPtr<IUnknown>(TrackShort::CreateObject()->Identity()), ttShort},
                          {ComPtr<IUnknown>(TrackLong::CreateObject()->Identity()), ttLong},
                          {ComPtr<IUnknown>(TrackDouble::CreateObject()->Identity()), ttDouble}};
    for (const Case& c : cases) {
        ComPtr<ITrack> track = c.track.As<ITrack>();
        ASSERT_TRUE(track);
        ETrackType type{};
        track->get_Type(&type);
        EXPECT_EQ(type, c.type);
        EXPECT_TRUE(c.track.As<IPlottable>());
        EXPECT_TRUE(c.track.As<IPersist>());
        EXPECT_TRUE(c.track.As<IDispatch>());
        EXPECT_TRUE(c.track.As<IConnectionPointContainer>());
        EXPECT_TRUE(c.track.As<IProvideClassInfo>());
        // g starts as IID_IUnknown, so the check proves GetGUID wrote GUID_NULL, meaning no
        // default source dispatch interface.
        GUID g = IID_IUnknown;
        EXPECT_EQ(c.track.As<IProvideClassInfo2>()->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &g),
                  S_OK);
        EXPECT_EQ(g, GUID_NULL);
        // Each track answers for _TrackEvents as an outgoing interface through its connection
        // point container.
        ComPtr<IConnectionPoint> cp;
        EXPECT_EQ(
            c.track.As<IConnectionPointContainer>()->FindConnectionPoint(_TrackEvents::iid, &cp),
            S_OK);
    }
}

TEST(NumericTrack, HoverTextComesBackAsAString) {
    auto t = TrackShort::CreateObject();
    t->put_Name(Bstr("FECG"));
    t->put_MaxValue(200);
    t->AddEvent(0, 120);
    t->AddEvent(100, 130);
    ComPtr<IPlottable> p = t.As<IPlottable>();
    SizeInfo si;
    si.rcBounds = {0, 0, 100, 200};
    si.timeScale = 500;
    si.autoVerticalScale = 1;
    DrawInfo di;
    Variant v = Variant(LONG{7});
    // Query returns the hover text in a VARIANT: row 75 falls inside column 0's span of 120..130,
    // and the BSTR replaces the LONG that was in v.
    EXPECT_EQ(p->Query(si, di, 0, 75, &v), S_OK);
    EXPECT_EQ(v.vt(), VT_BSTR);
    EXPECT_EQ(v.bstrVal().Str(), "FECG: 120 - 130");
    Variant untouched = Variant(LONG{7});
    // Row 10 names no value, so S_FALSE is returned and the variant keeps its LONG.
    EXPECT_EQ(p->Query(si, di, 0, 10, &untouched), S_FALSE);
    EXPECT_EQ(untouched.lVal(), 7);
    si.timeScale = 0;
    // Unlike the plain hover-text function, which gives no text for a zero time scale, Query
    // reports it as E_INVALIDARG.
    EXPECT_EQ(p->Query(si, di, 0, 75, &untouched), E_INVALIDARG);
    EXPECT_EQ(p->Query(si, di, 0, 75, nullptr), E_POINTER);
}
