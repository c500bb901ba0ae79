/*
 * Tests the Recording object and its channel and track collections. The checks cover the starting
 * state and string defaults, exact and unique channel names, GetTrack's strict argument types,
 * insertion order and id numbering in TrackCollection, snapshot enumeration, and notification of
 * connection-point sinks. A recording reaches tracks through its channel collection and each
 * channel's track collection. GetTrack combines a channel name with a track index into that chain.
 * The helpers wrap creation and getters in EXPECT checks, so each test reads as a plain sequence
 * of calls.
 */
#include <gtest/gtest.h>

#include "platform/com/EnumVariant.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/Variant.h"
#include "store/NumericTracks.h"
#include "store/Recording.h"

using namespace vora::store;

namespace {

// A failed creation is recorded by EXPECT_EQ, but the possibly null pointer is still returned.
ComPtr<Recording> NewRecording() {
    ComPtr<Recording> r;
    EXPECT_EQ(Recording::TryCreateObject(&r), S_OK);
    return r;
}

ComPtr<IChannelCollection> Channels(Recording* r) {
    ComPtr<IChannelCollection> c;
    EXPECT_EQ(r->get_Channels(&c), S_OK);
    return c;
}

ComPtr<ITrackCollection> Tracks(IChannel* channel) {
    ComPtr<ITrackCollection> t;
    EXPECT_EQ(channel->get_Tracks(&t), S_OK);
    return t;
}

// A byte track, seen as ITrack, is the track the collection tests add.
ComPtr<ITrack> NewTrack() {
    return TrackByte::CreateObject().As<ITrack>();
}

// Every item an enumerator yields, until it reports S_FALSE.
std::vector<Variant> Enumerate(IUnknown* enumUnk) {
    ComPtr<IEnumVARIANT> e;
    EXPECT_EQ(enumUnk->QueryInterface(&e), S_OK);
    std::vector<Variant> out;
    for (;;) {
        Variant v;
        ULONG fetched = 0;
        HRESULT hr = e->Next(1, &v, &fetched);
        // An item fetched together with a non-S_OK result is still kept, so the push comes before
        // the result check.
        if (fetched)
            out.push_back(v);
        // Any result other than S_OK ends the loop, whether that is S_FALSE at the end or an
        // error.
        if (hr != S_OK)
            break;
    }
    return out;
}

}  // namespace

TEST(Recording, StartsEmpty) {
    auto r = NewRecording();
    LONG n = -1;
    Channels(r.Get())->get_Count(&n);
    EXPECT_EQ(n, 0);
    // Presetting path to "x" shows that get_Path overwrites it with null. Title and comments start
    // as empty strings rather than null.
    Bstr path("x"), title, comments;
    r->get_Path(&path);
    EXPECT_TRUE(path.IsNull());
    r->get_Title(&title);
    r->get_Comments(&comments);
    EXPECT_FALSE(title.IsNull());
    EXPECT_EQ(title.Str(), "");
    EXPECT_EQ(comments.Str(), "");
    EXPECT_EQ(r->SaveToFile(Bstr("/tmp/x")), E_NOTIMPL);
    ComPtr<ITrack> t;
    // A recording with no channels fails the lookup with E_INVALIDARG.
    EXPECT_EQ(r->GetTrack(Variant("FECG"), Variant(LONG{0}), &t), E_INVALIDARG);
    // A null title is stored as null, so it reads back null, unlike the initial empty string.
    r->put_Title(Bstr());
    r->get_Title(&title);
    EXPECT_TRUE(title.IsNull());
    EXPECT_TRUE(r.As<IProvideClassInfo2>());
    // Recording offers class information but not ISupportErrorInfo.
    EXPECT_FALSE(r.As<ISupportErrorInfo>());
}

TEST(ChannelCollection, NamesAreExactAndUnique) {
    auto r = NewRecording();
    auto channels = Channels(r.Get());
    ComPtr<IChannel> fecg, again, found;
    ASSERT_EQ(channels->Add(Bstr("FECG"), &fecg), S_OK);
    // The duplicate is refused and not added, so the count stays 1.
    EXPECT_EQ(channels->Add(Bstr("FECG"), &again), E_INVALIDARG);
    LONG n = 0;
    channels->get_Count(&n);
    EXPECT_EQ(n, 1);
    Bstr name;
    fecg->get_Name(&name);
    EXPECT_EQ(name.Str(), "FECG");

    // Lookup by name is case-sensitive, and a missing name returns S_OK with a null channel.
    EXPECT_EQ(channels->item(Variant("fecg"), &found), S_OK);
    EXPECT_FALSE(found);  // a missing name is no failure here
    EXPECT_EQ(channels->item(Variant("FECG"), &found), S_OK);
    EXPECT_TRUE(SameObject(found.Get(), fecg.Get()));
    // Channels are looked up only by name string, so a LONG key is rejected.
    EXPECT_EQ(channels->item(Variant(LONG{0}), &found), E_INVALIDARG);
    EXPECT_EQ(channels->item(Variant("FECG"), nullptr), E_POINTER);

    // A null out-pointer stores nothing.
    EXPECT_EQ(channels->Add(Bstr("MHR"), nullptr), E_POINTER);
    channels->get_Count(&n);
    EXPECT_EQ(n, 1);
    ComPtr<IChannel> unnamed;
    // A null BSTR becomes the empty name, so the "" added next counts as a duplicate of it.
    EXPECT_EQ(channels->Add(Bstr(), &unnamed), S_OK);  // null is the empty name
    EXPECT_EQ(channels->Add(Bstr(""), &again), E_INVALIDARG);

    CLSID id{};
    EXPECT_EQ(fecg.As<IPersistStorage>()->GetClassID(&id), S_OK);
    EXPECT_EQ(id, CLSID_Channel);
}

TEST(Recording, GetTrackTakesAnExactNameAndIndex) {
    auto r = NewRecording();
    ComPtr<IChannel> ch;
    Channels(r.Get())->Add(Bstr("ECG Average"), &ch);
    auto track = NewTrack();
    LONG id = -1;
    // The first track added to a channel gets id 0.
    ASSERT_EQ(Tracks(ch.Get())->Add(0, track.Get(), &id), S_OK);

    ComPtr<ITrack> got;
    EXPECT_EQ(r->GetTrack(Variant("ECG Average"), Variant(LONG{0}), &got), S_OK);
    EXPECT_TRUE(SameObject(got.Get(), track.Get()));

    Bstr byRefName("ECG Average");
    struct Case {
        const char* what;
        Variant channel;
        Variant index;
    };
    // Each case breaks one rule. The channel must be a plain VT_BSTR matching the name exactly,
    // and the index a VT_I4 in 0 to count-1. A by-reference string or a VT_I2 index is rejected,
    // not converted.
    const Case cases[] = {
        {"index past the end", Variant("ECG Average"), Variant(LONG{1})},
        {"name in lower case", Variant("ecg average"), Variant(LONG{0})},
        {"VT_I2 index", Variant("ECG Average"), Variant::I2(0)},
        {"numeric channel id", Variant(LONG{3}), Variant(LONG{0})},
        {"by-reference name", Variant::ByRef(VT_BSTR, &byRefName), Variant(LONG{0})},
        {"negative index", Variant("ECG Average"), Variant(LONG{-1})},
    };
    for (const Case& c : cases) {
        // The sentinel shows that a rejected lookup leaves the output untouched.
        ITrack* untouched = reinterpret_cast<ITrack*>(0x1234);
        EXPECT_EQ(r->GetTrack(c.channel, c.index, &untouched), E_INVALIDARG) << c.what;
        EXPECT_EQ(untouched, reinterpret_cast<ITrack*>(0x1234)) << c.what;
    }
    EXPECT_EQ(r->GetTrack(Variant("ECG Average"), Variant(LONG{0}), nullptr), E_POINTER);
}

TEST(TrackCollection, KeepsTheOrderOfAdding) {
    auto tracks = TrackCollection::CreateObject();
    ComPtr<ITrack> found;
    EXPECT_EQ(tracks->item(Variant(LONG{0}), &found), E_INVALIDARG);
    auto a = NewTrack(), b = NewTrack(), c = NewTrack();
    LONG ids[3] = {};
    tracks->Add(0, a.Get(), &ids[0]);
    tracks->Add(500, b.Get(), &ids[1]);
    tracks->Add(0, c.Get(), &ids[2]);
    // Ids count up in order of adding, not by time, so the two tracks at time 0 get 0 and 2.
    EXPECT_EQ((std::vector<LONG>{ids[0], ids[1], ids[2]}), (std::vector<LONG>{0, 1, 2}));
    LONG time = 0;
    tracks->get_Time(Variant(LONG{1}), &time);
    EXPECT_EQ(time, 500);
    // Removing item 0 shifts the rest down, so b becomes item 0 and c item 1.
    EXPECT_EQ(tracks->Remove(0), S_OK);
    tracks->item(Variant(LONG{0}), &found);
    EXPECT_TRUE(SameObject(found.Get(), b.Get()));
    tracks->item(Variant(LONG{1}), &found);
    EXPECT_TRUE(SameObject(found.Get(), c.Get()));
    EXPECT_EQ(tracks->Edit(1, 77), S_OK);
    tracks->get_Time(Variant(LONG{1}), &time);
    EXPECT_EQ(time, 77);
    // With two items, index 5 is out of range; Remove rejects -1 and get_Time rejects a VT_I2
    // index the same way.
    EXPECT_EQ(tracks->Edit(5, 0), E_INVALIDARG);
    EXPECT_EQ(tracks->Remove(-1), E_INVALIDARG);
    EXPECT_EQ(tracks->get_Time(Variant::I2(0), &time), E_INVALIDARG);
    LONG id = 9;
    // A null track or a null id pointer is rejected before anything is added, so the count stays
    // 2.
    EXPECT_EQ(tracks->Add(0, nullptr, &id), E_POINTER);
    EXPECT_EQ(tracks->Add(0, a.Get(), nullptr), E_POINTER);
    LONG n = 0;
    tracks->get_Count(&n);
    EXPECT_EQ(n, 2);
}

TEST(Collections, EnumerateASnapshot) {
    auto r = NewRecording();
    auto channels = Channels(r.Get());
    for (const char* name : {"US1", "FECG", "MHR"}) {
        ComPtr<IChannel> ch;
        channels->Add(Bstr(name), &ch);
    }
    ComPtr<IUnknown> e;
    // The enumerator is taken before "late" is added, which fixes what it will yield.
    ASSERT_EQ(channels->get__NewEnum(&e), S_OK);
    ComPtr<IChannel> late;
    channels->Add(Bstr("late"), &late);  // not seen by the earlier enumerator
    auto items = Enumerate(e.Get());
    ASSERT_EQ(items.size(), 3u);
    std::vector<std::string> names;
    for (const Variant& v : items) {
        ASSERT_EQ(v.vt(), VT_DISPATCH);
        ComPtr<IChannel> ch;
        v.pdispVal()->QueryInterface(&ch);
        Bstr name;
        ch->get_Name(&name);
        names.push_back(name.Str());
    }
    // Sorting makes the comparison independent of the enumeration order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"FECG", "MHR", "US1"}));

    auto tracks = TrackCollection::CreateObject();
    ASSERT_EQ(tracks->get__NewEnum(&e), S_OK);
    // An empty collection's enumerator ends on its first call.
    EXPECT_TRUE(Enumerate(e.Get()).empty());
    EXPECT_EQ(tracks->get__NewEnum(nullptr), E_POINTER);
}

TEST(Recording, NotifiesEverySinkWhateverTheyAnswer) {
    // Each sink counts its calls and answers with a chosen HRESULT, so the test can see that a
    // failing answer stops neither later sinks nor the notify result.
    struct Sink final : ComObject<Sink, _IRecordingEvents> {
        explicit Sink(HRESULT answer) : answer(answer) {}
        HRESULT answer;
        int updated = 0, available = 0;
        HRESULT Updated(LONG, LONG) override {
            ++updated;
            return answer;
        }
        HRESULT TracksAvailable() override {
            ++available;
            return answer;
        }
    };
    auto r = NewRecording();
    // Notifying with no sinks advised still succeeds.
    EXPECT_EQ(r->NotifyUpdate(0, 1), S_OK);
    auto failing = Sink::CreateObject(E_FAIL);
    auto good = Sink::CreateObject(S_OK);
    ComPtr<IConnectionPoint> cp;
    ASSERT_EQ(r->FindConnectionPoint(_IRecordingEvents::iid, &cp), S_OK);
    DWORD c1 = 0, c2 = 0;
    cp->Advise(failing->Identity(), &c1);
    cp->Advise(good->Identity(), &c2);
    // The failing sink is advised first, yet the good one is still called and the overall result
    // is S_OK.
    EXPECT_EQ(r->NotifyUpdate(0, 1), S_OK);
    EXPECT_EQ(r->NotifyTracksAvailable(), S_OK);
    EXPECT_EQ(good->updated, 1);
    EXPECT_EQ(good->available, 1);
    EXPECT_EQ(failing->updated, 1);
    cp->Unadvise(c1);
    cp->Unadvise(c2);
    ComPtr<IConnectionPoint> pn;
    // Recording also offers a connection point for IPropertyNotifySink.
    EXPECT_EQ(r->FindConnectionPoint(IPropertyNotifySink::iid, &pn), S_OK);
}
