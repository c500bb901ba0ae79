/*
 * Checks Variant's ownership rules: copies duplicate strings and add object references, moves hand
 * them over, Clear and destruction release them, and a null BSTR stays apart from an empty one. It
 * also checks that factories set their type tags, that CopyInd copies what a by-reference Variant
 * points at while a plain copy keeps the reference, and that the function-style wrappers refuse
 * null pointers. Reference counts are read with Refs, whose AddRef and Release pair returns the
 * current count and leaves it unchanged.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/com/tests/TestObjects.h"

namespace {

using vora::com::testing::PlainObject;
using vora::com::testing::ValueObject;

TEST(Variant, CopiesDuplicateStringsAndHoldObjectReferences) {
    ComPtr<PlainObject> obj = PlainObject::CreateObject();
    {
        Variant s("abc");
        Variant o(obj->Identity());
        // The test's ComPtr and o make 2; copying o adds a third.
        EXPECT_EQ(obj->Refs(), 2u);
        Variant s2 = s, o2 = o;
        EXPECT_EQ(obj->Refs(), 3u);
        s = Variant(LONG{1});  // the copy keeps its own text
        EXPECT_EQ(s2.vt(), VT_BSTR);
        EXPECT_EQ(s2.bstrVal().Str(), "abc");
        // Clearing releases o's reference and sets the type to VT_EMPTY.
        o.Clear();
        EXPECT_EQ(o.vt(), VT_EMPTY);
        EXPECT_EQ(obj->Refs(), 2u);
        // A move hands the reference over without adding one and leaves the source empty.
        Variant moved = std::move(o2);
        EXPECT_EQ(o2.vt(), VT_EMPTY);
        EXPECT_EQ(obj->Refs(), 2u);
        moved = moved;  // self-assignment keeps the reference
        EXPECT_EQ(obj->Refs(), 2u);
    }
    // Leaving the scope destroys every Variant there, so only the test's own reference remains.
    EXPECT_EQ(obj->Refs(), 1u);

    // Null and empty strings stay apart through a copy.
    Variant nullText{Bstr()};
    // A copy of a null BSTR stays null, and == tells it apart from an empty one.
    Variant copy = nullText;
    EXPECT_TRUE(copy.bstrVal().IsNull());
    EXPECT_FALSE(Variant(Bstr::Empty()).bstrVal().IsNull());
    EXPECT_FALSE(copy == Variant(Bstr::Empty()));
}

TEST(Variant, BooleansAreMinusOneAndFactoriesSetTheirType) {
    // Bool stores -1 for true and 0 for false, while BoolRaw keeps a raw value such as 1.
    EXPECT_EQ(Variant::Bool(true).boolVal(), -1);
    EXPECT_EQ(Variant::Bool(false).boolVal(), 0);
    EXPECT_EQ(Variant::BoolRaw(1).boolVal(), 1);
    const struct {
        Variant v;
        VARTYPE vt;
    } cases[] = {
        {Variant(), VT_EMPTY},
        {Variant::Null(), VT_NULL},
        {Variant::I1(-1), VT_I1},
        {Variant::UI1(1), VT_UI1},
        {Variant::I2(1), VT_I2},
        {Variant::UI2(1), VT_UI2},
        {Variant::I4(1), VT_I4},
        {Variant::UI4(1), VT_UI4},
        {Variant::Int(1), VT_INT},
        {Variant::UInt(1), VT_UINT},
        {Variant::I8(1), VT_I8},
        {Variant::UI8(1), VT_UI8},
        {Variant::R4(1), VT_R4},
        {Variant(1.0), VT_R8},
        {Variant::Cy({1}), VT_CY},
        {Variant::Date(1), VT_DATE},
        {Variant::Error(1), VT_ERROR},
        {Variant("x"), VT_BSTR},
        {Variant(static_cast<IUnknown*>(nullptr)), VT_UNKNOWN},
        {Variant(static_cast<IDispatch*>(nullptr)), VT_DISPATCH},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.v.vt(), c.vt);
}

TEST(Variant, CopyKeepsReferencesAndCopyIndFollowsThem) {
    LONG n = 5;
    Bstr text("abc");
    ComPtr<PlainObject> obj = PlainObject::CreateObject();
    IUnknown* unk = obj->Identity();

    Variant refN = Variant::ByRef(VT_I4, &n);
    EXPECT_EQ(refN.vt(), VT_I4 | VT_BYREF);
    Variant copy = refN;
    EXPECT_EQ(copy.vt(), VT_I4 | VT_BYREF);  // plain copy: still the reference
    EXPECT_EQ(copy.byref(), &n);

    Variant direct;
    // CopyInd copies the LONG itself, so changing n afterwards leaves direct at 5.
    ASSERT_EQ(direct.CopyInd(refN), S_OK);
    n = 6;
    EXPECT_EQ(direct.vt(), VT_I4);
    EXPECT_EQ(direct.lVal(), 5);

    // The text is duplicated, so assigning new text to the Bstr afterwards does not reach direct.
    ASSERT_EQ(direct.CopyInd(Variant::ByRef(VT_BSTR, &text)), S_OK);
    text.Assign("changed");
    EXPECT_EQ(direct.vt(), VT_BSTR);
    EXPECT_EQ(direct.bstrVal().Str(), "abc");

    // The pointer is copied with a new reference, making the count 2 until direct is cleared.
    ASSERT_EQ(direct.CopyInd(Variant::ByRef(VT_UNKNOWN, &unk)), S_OK);
    EXPECT_EQ(direct.punkVal(), unk);
    EXPECT_EQ(obj->Refs(), 2u);
    direct.Clear();

    Variant inner(2.5);
    // A reference to a Variant copies the inner Variant's value.
    ASSERT_EQ(direct.CopyInd(Variant::ByRef(VT_VARIANT, &inner)), S_OK);
    EXPECT_EQ(direct, Variant(2.5));

    // A reference to a reference is refused, and the target is left alone.
    Variant refToRef = Variant::ByRef(VT_VARIANT, &refN);
    direct = Variant(LONG{9});
    EXPECT_EQ(direct.CopyInd(refToRef), E_INVALIDARG);
    EXPECT_EQ(direct, Variant(LONG{9}));

    // ByRef refuses types it does not support by throwing, rather than returning an error.
    EXPECT_THROW(Variant::ByRef(VT_ARRAY | VT_I4, &n), std::invalid_argument);
    EXPECT_THROW(Variant::ByRef(VT_DECIMAL, &n), std::invalid_argument);
    // VT_VARIANT is supported only with VT_BYREF.
    EXPECT_TRUE(Variant::IsSupportedType(VT_BYREF | VT_VARIANT));
    EXPECT_FALSE(Variant::IsSupportedType(VT_VARIANT));
    EXPECT_FALSE(Variant::IsSupportedType(VT_ARRAY | VT_I4));
}

TEST(Variant, FunctionFormsCheckTheirPointers) {
    Variant v(LONG{1});
    // Null targets and sources give E_INVALIDARG rather than E_POINTER.
    EXPECT_EQ(VariantClear(nullptr), E_INVALIDARG);
    EXPECT_EQ(VariantCopy(&v, nullptr), E_INVALIDARG);
    EXPECT_EQ(VariantCopyInd(nullptr, &v), E_INVALIDARG);
    EXPECT_EQ(VariantChangeType(nullptr, &v, 0, VT_BSTR), E_INVALIDARG);
    // The same Variant as source and target converts in place.
    EXPECT_EQ(VariantChangeType(&v, &v, 0, VT_BSTR), S_OK);
    EXPECT_EQ(v.bstrVal().Str(), "1");
    EXPECT_EQ(VariantClear(&v), S_OK);
    EXPECT_EQ(v.vt(), VT_EMPTY);
}

}  // namespace
