/*
 * Tests the track that stores VARIANT values at times. The track keeps its own copies, turns
 * by-reference values into by-value ones, and keeps the old value when a replace fails. It hands
 * out copies through events and ranges, and saves a time-then-variant stream form. Range cursors
 * are also checked at EOF and for a range that no track created.
 */
#include <gtest/gtest.h>

#include "platform/com/MemoryStream.h"
#include "platform/com/Variant.h"
#include "store/TrackVariant.h"

using namespace vora::store;

TEST(VariantTrack, KeepsItsOwnCopies) {
    auto t = TrackVariant::CreateObject();
    {
        Variant abc("abc");
        // abc is destroyed at the end of the block, so reading "abc" back shows the track stored a
        // copy.
        EXPECT_EQ(t->AddEvent(0, abc), S_OK);
    }
    Variant got;
    EXPECT_EQ(t->GetEvent(0, &got), S_OK);
    EXPECT_EQ(got.vt(), VT_BSTR);
    EXPECT_EQ(got.bstrVal().Str(), "abc");
    // Clearing the returned value frees it, and a second GetEvent still gives "abc", so each call
    // hands out a fresh copy.
    got.Clear();
    EXPECT_EQ(t->GetEvent(0, &got), S_OK);
    EXPECT_EQ(got.bstrVal().Str(), "abc");
    EXPECT_EQ(t->GetEvent(1, &got), E_FAIL);
    EXPECT_EQ(t->GetEvent(0, nullptr), E_POINTER);
}

TEST(VariantTrack, CopiesByReferenceValuesByValue) {
    auto t = TrackVariant::CreateObject();
    LONG callers = 5;
    t->AddEvent(0, Variant::ByRef(VT_I4, &callers));
    callers = 6;  // the track must not see the caller's storage
    Variant got;
    t->GetEvent(0, &got);
    EXPECT_EQ(got.vt(), VT_I4);
    // The referenced value is read when AddEvent runs, so 5 is stored.
    EXPECT_EQ(got.lVal(), 5);
}

TEST(VariantTrack, AFailedReplaceKeepsTheOldValue) {
    auto t = TrackVariant::CreateObject();
    t->AddEvent(10, Variant(LONG{5}));
    t->AddEvent(10, Variant(2.5));
    EXPECT_EQ(t->ReplaceEvent(10, Variant("x")), S_OK);  // the first of the two only
    Variant inner = Variant::ByRef(VT_I4, nullptr);
    Variant nested = Variant::ByRef(VT_VARIANT, &inner);  // cannot be copied by value
    // The failed replace leaves "x" in place, and the failed add creates no event at 20.
    EXPECT_TRUE(FAILED(t->ReplaceEvent(10, nested)));
    EXPECT_TRUE(FAILED(t->AddEvent(20, nested)));
    // No event exists at time 11, so nothing is replaced.
    EXPECT_EQ(t->ReplaceEvent(11, Variant("y")), E_FAIL);

    ComPtr<IRange> r;
    t->GetAll(&r);
    ComPtr<IRangeVariant> typed = r.As<IRangeVariant>();
    std::vector<std::string> texts;
    for (r->MoveFirst();; r->MoveNext()) {
        VARIANT_BOOL eof = 0;
        r->IsAtEOF(&eof);
        if (eof == VARIANT_TRUE)
            break;
        Bstr s;
        EXPECT_EQ(r->StringData(&s), S_OK);
        texts.push_back(s.Str());
    }
    // StringData turns each stored value into text, so 2.5 reads as "2.5".
    EXPECT_EQ(texts, (std::vector<std::string>{"x", "2.5"}));
    Variant data(LONG{1});
    EXPECT_EQ(typed->Data(&data), E_FAIL);  // at EOF
}

TEST(VariantTrack, EventsAndRangesHandOutCopies) {
    auto t = TrackVariant::CreateObject();
    t->AddEvent(3, Variant("ab"));
    ComPtr<IRange> r;
    t->GetAll(&r);
    ComPtr<IEvent> e;
    ASSERT_EQ(r->Event(&e), S_OK);
    Variant a, b;
    e->get_VarData(&a);
    e.As<IEventVariant>()->get_Data(&b);
    EXPECT_EQ(a.bstrVal().Str(), "ab");
    EXPECT_EQ(b.bstrVal().Str(), "ab");

    auto lone = RangeVariant::CreateObject();
    VARIANT_BOOL empty = 0;
    Variant d;
    // A range created on its own, with no track behind it, fails IsEmpty and Data with E_FAIL.
    EXPECT_EQ(lone->IsEmpty(&empty), E_FAIL);
    EXPECT_EQ(lone->Data(&d), E_FAIL);
}

TEST(VariantTrack, SavesTheVariantStreamForm) {
    struct Case {
        LONG time;
        Variant value;
        std::vector<uint8_t> expected;
    };
    // Each record is the 4-byte time, then the 2-byte type (3 for VT_I4, 8 for VT_BSTR), then the
    // value. For the string, the value is a 4-byte length of 6, then two UTF-16 characters and a
    // 2-byte terminator.
    const Case cases[] = {
        {1, Variant(LONG{7}), {1, 0, 0, 0, 3, 0, 7, 0, 0, 0}},
        {0, Variant("ab"), {0, 0, 0, 0, 8, 0, 6, 0, 0, 0, 0x61, 0, 0x62, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        auto t = TrackVariant::CreateObject();
        t->AddEvent(c.time, c.value);
        auto stream = MemoryStream::Create();
        EXPECT_EQ(t->Save(stream.Get(), TRUE_), S_OK);
        EXPECT_EQ(stream->Bytes(), c.expected);
    }
    // A failing stream: the save stops with its result and the track stays dirty.
    auto t = TrackVariant::CreateObject();
    t->AddEvent(0, Variant(LONG{1}));
    auto stream = MemoryStream::Create();
    // The stream fails partway through the 10-byte record, and Save returns STG_E_MEDIUMFULL
    // unchanged.
    stream->FailAfterBytes(5, STG_E_MEDIUMFULL);
    EXPECT_EQ(t->Save(stream.Get(), TRUE_), STG_E_MEDIUMFULL);
}
