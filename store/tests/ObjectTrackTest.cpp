/*
 * Tests a track that stores COM object pointers at times. The checks cover four behaviours: the
 * track holds and releases its own reference to each stored object, a null object still counts as
 * an event, the range, typed range, event and variant views all give back the same object, and
 * saving writes each object in a variant stream form. Thing exposes its reference count so the
 * tests can see every AddRef and Release the track makes.
 */
#include <gtest/gtest.h>

#include "platform/com/MemoryStream.h"
#include "platform/com/Variant.h"
#include "store/TrackUnknown.h"

using namespace vora::store;

namespace {

// An object that counts its own references.
struct IThing : IUnknown {
    VORA_INTERFACE(IThing, IUnknown, "{6E1D3A52-7C0B-4F5E-9B0A-3F2E1D4C5B6A}")
};
class Thing final : public ComObject<Thing, IThing> {
  public:
    // RefCount is protected in ComObject, so this accessor exposes it; the pointer from
    // CreateObject holds one reference, so a count of 2 means the track holds exactly one more.
    LONG Refs() const { return RefCount(); }
};

}  // namespace

TEST(ObjectTrack, HoldsItsOwnReferences) {
    auto obj = Thing::CreateObject();
    auto obj2 = Thing::CreateObject();
    {
        auto t = TrackUnknown::CreateObject();
        EXPECT_EQ(t->AddEvent(100, obj->Identity()), S_OK);
        EXPECT_EQ(obj->Refs(), 2);
        ComPtr<IUnknown> got;
        EXPECT_EQ(t->GetEvent(100, &got), S_OK);
        EXPECT_TRUE(SameObject(got.Get(), obj->Identity()));
        // Releasing the reference GetEvent added leaves only the track's holdings in the counts
        // checked next.
        got = nullptr;
        EXPECT_EQ(t->ReplaceEvent(100, obj2->Identity()), S_OK);
        // Replacing event 100 drops the track's reference on obj, back to 1, and takes one on
        // obj2, up to 2.
        EXPECT_EQ(obj->Refs(), 1);
        EXPECT_EQ(obj2->Refs(), 2);
        // No event exists at time 200, so ReplaceEvent fails with E_FAIL rather than adding one.
        EXPECT_EQ(t->ReplaceEvent(200, obj2->Identity()), E_FAIL);
        EXPECT_EQ(t->GetEvent(100, nullptr), E_POINTER);
    }
    // Leaving the block destroys the track, and with it the reference it held on obj2.
    EXPECT_EQ(obj2->Refs(), 1);  // released with the track
}

TEST(ObjectTrack, NullObjectsAreEvents) {
    auto t = TrackUnknown::CreateObject();
    t->AddEvent(100, nullptr);
    LONG n = 0;
    t->get_Length(&n);
    EXPECT_EQ(n, 1);
    // The non-null sentinel proves GetEvent writes a null out rather than leaving the output
    // untouched.
    IUnknown* got = reinterpret_cast<IUnknown*>(1);
    EXPECT_EQ(t->GetEvent(100, &got), S_OK);
    EXPECT_EQ(got, nullptr);

    ComPtr<IRange> r;
    t->GetAll(&r);
    ComPtr<IRangeUnknown> typed = r.As<IRangeUnknown>();
    got = reinterpret_cast<IUnknown*>(1);
    EXPECT_EQ(typed->Data(&got), S_OK);
    EXPECT_EQ(got, nullptr);
    ComPtr<IEvent> e;
    ASSERT_EQ(r->Event(&e), S_OK);
    Variant v;
    e->get_VarData(&v);
    // A null-object event reads as VT_UNKNOWN holding a null pointer, not as VT_EMPTY.
    EXPECT_EQ(v.vt(), VT_UNKNOWN);
    EXPECT_EQ(v.punkVal(), nullptr);
}

TEST(ObjectTrack, RangeAndEventHandOutTheSameObject) {
    auto a = Thing::CreateObject();
    auto b = Thing::CreateObject();
    auto t = TrackUnknown::CreateObject();
    t->AddEvent(0, a->Identity());
    t->AddEvent(500, b->Identity());
    ComPtr<IRange> r;
    t->GetAll(&r);
    ComPtr<IRangeUnknown> typed = r.As<IRangeUnknown>();
    r->MoveLast();
    ComPtr<IUnknown> data;
    typed->Data(&data);
    EXPECT_TRUE(SameObject(data.Get(), b->Identity()));
    ComPtr<IEvent> e;
    r->Event(&e);
    ComPtr<IUnknown> fromEvent;
    e.As<IEventUnknown>()->get_Data(&fromEvent);
    EXPECT_TRUE(SameObject(fromEvent.Get(), b->Identity()));
    Variant v;
    e->get_VarData(&v);
    EXPECT_TRUE(SameObject(v.punkVal(), b->Identity()));
    // Moving past the last event leaves the range at EOF, where Data fails with E_FAIL.
    r->MoveNext();
    EXPECT_EQ(typed->Data(&data), E_FAIL);
    // An object without a default value has no text.
    r->MoveFirst();
    Bstr s;
    EXPECT_TRUE(FAILED(r->StringData(&s)));
}

TEST(ObjectTrack, SavesObjectsInTheVariantFormNeverPointerBits) {
    auto t = TrackUnknown::CreateObject();
    t->AddEvent(1, nullptr);
    auto stream = MemoryStream::Create();
    EXPECT_EQ(t->Save(stream.Get(), TRUE_), S_OK);
    // The record is the 4-byte little-endian time 1, the 2-byte variant type, then a 16-byte class
    // id that is all zero for a null object.
    std::vector<uint8_t> expected{1, 0, 0, 0, VT_UNKNOWN, 0};
    expected.resize(expected.size() + 16, 0);  // the null class id
    EXPECT_EQ(stream->Bytes(), expected);

    // An object that cannot save itself stops the save with the failure.
    auto obj = Thing::CreateObject();
    t->AddEvent(2, obj->Identity());
    auto other = MemoryStream::Create();
    // Thing declares only IThing, and the track's save returns E_NOINTERFACE for it unchanged.
    EXPECT_EQ(t->Save(other.Get(), TRUE_), E_NOINTERFACE);
}
