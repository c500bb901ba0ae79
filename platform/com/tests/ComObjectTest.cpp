/*
 * Checks three things. First, a ComObject answers QueryInterface for every interface on the chains
 * of its listed bases, and every answer is one identity. Second, ComPtr copy, move and attach
 * leave reference counts balanced. Third, creation runs FinalConstruct exactly once, both directly
 * and through CreateComInstance, and a failure leaves no object behind. The module lock count
 * serves as the witness throughout: it reads 1 while a Thing lives and 0 once the last reference
 * is gone.
 */
#include <gtest/gtest.h>

#include "platform/com/ClassFactory.h"
#include "platform/com/ComObject.h"

namespace {

struct IAlpha : IUnknown {
    VORA_INTERFACE(IAlpha, IUnknown, "{11111111-0000-0000-0000-000000000001}")
    virtual int Alpha() = 0;
};
struct IBeta : IDispatch {
    VORA_INTERFACE(IBeta, IDispatch, "{11111111-0000-0000-0000-000000000002}")
    virtual int Beta() = 0;
};
struct IBetaEx : IBeta {
    VORA_INTERFACE(IBetaEx, IBeta, "{11111111-0000-0000-0000-000000000003}")
    virtual int BetaEx() = 0;
};
struct IGamma : IUnknown {
    VORA_INTERFACE(IGamma, IUnknown, "{11111111-0000-0000-0000-000000000004}")
};

int g_destroyed = 0;

// Only IBetaEx and IAlpha are listed. IBeta and IDispatch can be reached only through IBetaEx's
// chain, which the first test relies on.
class Thing : public ComObject<Thing, IBetaEx, IAlpha> {
public:
    int Alpha() override { return 1; }
    int Beta() override { return 2; }
    int BetaEx() override { return 3; }
    // Counts destructions, so a test can see that the final Release destroyed the object exactly
    // once.
    ~Thing() override { ++g_destroyed; }
};

TEST(ComObject, AnswersEveryInterfaceOnItsChainsWithOneIdentity) {
    g_destroyed = 0;
    {
        ComPtr<Thing> t = Thing::CreateObject();
        ASSERT_TRUE(t);
        ComPtr<IAlpha> a;
        ComPtr<IBeta> b;
        ComPtr<IBetaEx> bx;
        ComPtr<IDispatch> d;
        ASSERT_EQ(t->Identity()->QueryInterface(&a), S_OK);
        ASSERT_EQ(a->QueryInterface(&b), S_OK);
        ASSERT_EQ(b->QueryInterface(&bx), S_OK);
        // IDispatch is asked for through IAlpha, which is not on IDispatch's chain. Success shows
        // that any interface of the object can be reached from any other.
        ASSERT_EQ(a->QueryInterface(&d), S_OK);
        EXPECT_EQ(a->Alpha(), 1);
        EXPECT_EQ(b->Beta(), 2);
        EXPECT_EQ(bx->BetaEx(), 3);
        // Pointers to different interfaces of one object must still compare as the same object.
        EXPECT_TRUE(SameObject(a.Get(), bx.Get()));
        EXPECT_TRUE(SameObject(d.Get(), a.Get()));

        ComPtr<IGamma> g;
        EXPECT_EQ(a->QueryInterface(&g), E_NOINTERFACE);
        EXPECT_FALSE(g);
        // A null out pointer is refused with E_POINTER, not written through.
        EXPECT_EQ(a->QueryInterface(IGamma::iid, nullptr), E_POINTER);
        // The one live Thing holds the only module lock. Once the scope ends and it is destroyed,
        // the count must drop back to 0.
        EXPECT_EQ(vora::com::ModuleLockCount().load(), 1);
    }
    EXPECT_EQ(g_destroyed, 1);
    EXPECT_EQ(vora::com::ModuleLockCount().load(), 0);
}

TEST(ComPtr, AttachCopyAndMoveKeepCountsRight) {
    g_destroyed = 0;
    Thing* raw = nullptr;
    {
        ComPtr<Thing> t = Thing::CreateObject();
        raw = t.Get();
        ComPtr<Thing> copy = t;
        ComPtr<Thing> moved = std::move(copy);
        EXPECT_FALSE(copy);
        raw->AddRef();
        ComPtr<Thing> attached = ComPtr<Thing>::Attach(raw);
        // Count trace: t gives 1, copy gives 2, and moved takes copy's reference without adding
        // one. The manual AddRef makes 3 and Attach adopts it without adding, so this AddRef
        // returns 4. After the Release the three ComPtrs bring it to 0.
        EXPECT_EQ(raw->AddRef(), 4u);
        raw->Release();
    }
    EXPECT_EQ(g_destroyed, 1);
}

// A class with a second construction step that counts its runs and fails on request.
class TwoStep : public ComObject<TwoStep, IAlpha> {
  public:
    // These statics are shared by every TwoStep, so each test resets them before use.
    static inline int constructed = 0;
    static inline HRESULT result = S_OK;
    HRESULT FinalConstruct() {
        ++constructed;
        return result;
    }
    int Alpha() override { return constructed; }
};

TEST(ComObject, CreationRunsFinalConstructOnceAsTheClassFactoryDoes) {
    TwoStep::constructed = 0;
    TwoStep::result = S_OK;
    ComPtr<TwoStep> direct = TwoStep::CreateObject();
    ASSERT_TRUE(direct);
    EXPECT_EQ(TwoStep::constructed, 1);
    ComPtr<IAlpha> viaFactory;
    // The factory path runs FinalConstruct once more, taking the count to 2.
    ASSERT_EQ(vora::com::CreateComInstance<TwoStep>(nullptr, IAlpha::iid, viaFactory.AsVoidOut()),
              S_OK);
    EXPECT_EQ(TwoStep::constructed, 2);

    // A failing step gives its result and no object, and the object is gone again.
    direct = nullptr;
    viaFactory = nullptr;
    TwoStep::result = E_ACCESSDENIED;
    ComPtr<TwoStep> failed;
    // Each of the three failing creations below runs FinalConstruct once, so the count goes from 2
    // to 5.
    EXPECT_EQ(TwoStep::TryCreateObject(&failed), E_ACCESSDENIED);
    EXPECT_FALSE(failed);
    EXPECT_FALSE(TwoStep::CreateObject());
    EXPECT_EQ(vora::com::CreateComInstance<TwoStep>(nullptr, IAlpha::iid, viaFactory.AsVoidOut()),
              E_ACCESSDENIED);
    EXPECT_FALSE(viaFactory);
    EXPECT_EQ(TwoStep::constructed, 5);
    // No module lock is left, so each object whose FinalConstruct failed was destroyed.
    EXPECT_EQ(vora::com::ModuleLockCount().load(), 0);
}

}  // namespace
