/*
 * Checks EnumVariant, an enumerator over a snapshot vector of Variants. Next copies up to n items
 * and returns S_FALSE when fewer were left. Refused arguments leave the position where it was.
 * Skip, Reset and Clone share one snapshot, which outlives the original enumerator. Items hold
 * object references, and Next hands each caller copies with references of their own.
 */
#include <gtest/gtest.h>

#include "platform/com/EnumVariant.h"
#include "platform/com/tests/TestObjects.h"

namespace {

using vora::com::testing::PlainObject;

// Asks for IUnknown and then converts, which also shows the enumerator answers QueryInterface for
// IEnumVARIANT.
ComPtr<IEnumVARIANT> MakeEnum(std::vector<Variant> items) {
    ComPtr<IUnknown> unk;
    EXPECT_EQ(EnumVariant::Create(std::move(items), IID_IUnknown, unk.AsVoidOut()), S_OK);
    return unk.As<IEnumVARIANT>();
}

// Gives the LONG values 0 through n-1.
std::vector<Variant> Numbers(int n) {
    std::vector<Variant> v;
    for (int i = 0; i < n; ++i) v.emplace_back(LONG{i});
    return v;
}

TEST(EnumVariant, NextCopiesUpToNAndSaysWhenFewerWereLeft) {
    ComPtr<IEnumVARIANT> e = MakeEnum(Numbers(3));
    Variant out[4];
    ULONG fetched = 99;
    EXPECT_EQ(e->Next(2, out, &fetched), S_OK);
    EXPECT_EQ(fetched, 2u);
    EXPECT_EQ(out[0], Variant(LONG{0}));
    EXPECT_EQ(out[1], Variant(LONG{1}));
    // Trace: of 3 items, 2 are already taken, so asking for 4 yields only 1 and S_FALSE.
    EXPECT_EQ(e->Next(4, out, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 1u);
    EXPECT_EQ(out[0], Variant(LONG{2}));
    // A null fetched count is accepted only when one item is asked for; asking for two with it
    // gives E_POINTER.
    EXPECT_EQ(e->Next(1, out, nullptr), S_FALSE);  // a null count is allowed for one item
    EXPECT_EQ(e->Next(1, out, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);

    ComPtr<IEnumVARIANT> empty = MakeEnum({});
    EXPECT_EQ(empty->Next(1, out, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);
}

TEST(EnumVariant, Arguments) {
    ComPtr<IEnumVARIANT> e = MakeEnum(Numbers(3));
    Variant out[2];
    ULONG fetched = 99;
    // A zero count is refused, yet fetched is still zeroed.
    EXPECT_EQ(e->Next(0, out, &fetched), E_INVALIDARG);
    EXPECT_EQ(fetched, 0u);
    EXPECT_EQ(e->Next(1, nullptr, &fetched), E_POINTER);
    EXPECT_EQ(e->Next(2, out, nullptr), E_POINTER);
    EXPECT_EQ(e->Skip(0), E_INVALIDARG);
    EXPECT_EQ(e->Clone(nullptr), E_POINTER);
    EXPECT_EQ(EnumVariant::Create({}, IID_IUnknown, nullptr), E_POINTER);
    // None of the refused calls moved the position.
    EXPECT_EQ(e->Next(1, out, nullptr), S_OK);
    EXPECT_EQ(out[0], Variant(LONG{0}));
}

TEST(EnumVariant, SkipResetAndCloneShareTheSnapshot) {
    ComPtr<IEnumVARIANT> e = MakeEnum(Numbers(4));
    // After skipping 3 of 4, the clone starts at the same position and reads 3. Skip(2) with one
    // item left gives S_FALSE.
    EXPECT_EQ(e->Skip(3), S_OK);
    ComPtr<IEnumVARIANT> clone;
    ASSERT_EQ(e->Clone(&clone), S_OK);
    Variant out;
    EXPECT_EQ(clone->Next(1, &out, nullptr), S_OK);
    EXPECT_EQ(out, Variant(LONG{3}));
    EXPECT_EQ(e->Skip(2), S_FALSE);  // one left
    EXPECT_EQ(e->Next(1, &out, nullptr), S_FALSE);
    EXPECT_EQ(e->Reset(), S_OK);
    EXPECT_EQ(e->Next(1, &out, nullptr), S_OK);
    EXPECT_EQ(out, Variant(LONG{0}));
    // The clone outlives the original and still reads the snapshot.
    e.Reset();
    EXPECT_EQ(clone->Reset(), S_OK);
    // The clone can still skip all four items after the original is released.
    EXPECT_EQ(clone->Skip(4), S_OK);
}

TEST(EnumVariant, ItemsHoldReferencesAndCallersGetTheirOwn) {
    ComPtr<PlainObject> obj = PlainObject::CreateObject();
    std::vector<Variant> items;
    items.emplace_back(obj->Identity());
    ComPtr<IEnumVARIANT> e = MakeEnum(std::move(items));
    // Two references: the caller's and the snapshot's. Next adds one for out, out's destruction
    // removes it, and releasing the enumerator drops the snapshot's, leaving 1.
    EXPECT_EQ(obj->Refs(), 2u);  // the snapshot's
    {
        Variant out;
        ASSERT_EQ(e->Next(1, &out, nullptr), S_OK);
        EXPECT_EQ(out.punkVal(), obj->Identity());
        EXPECT_EQ(obj->Refs(), 3u);
    }
    e.Reset();
    EXPECT_EQ(obj->Refs(), 1u);
}

}  // namespace
