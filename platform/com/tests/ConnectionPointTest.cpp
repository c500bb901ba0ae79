/*
 * Checks connection points. A ConnectionPointContainer finds only its own points by interface.
 * Advise checks that the sink offers that interface and hands out distinct nonzero cookies. Fire
 * calls sinks in connection order and returns the last failure. Sinks may unadvise or advise
 * during a call. An exception from a sink passes straight through firing. Connections do not keep
 * the source alive. Dispatch events reach Invoke with their arguments reversed, and the failing
 * sink's exception record is kept. g_calls logs each sink call so the order can be compared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/com/ConnectionPoint.h"
#include "platform/com/PropertyNotifySink.h"

namespace {

struct IEvents : IUnknown {
    VORA_INTERFACE(IEvents, IUnknown, "{6065B8F0-8093-41A0-B1E3-1FD616768BDF}")
    virtual HRESULT Updated(LONG t1, LONG t2) = 0;
};
struct IDispEvents : IDispatch {
    VORA_INTERFACE(IDispEvents, IDispatch, "{6065B8F0-8093-41A0-B1E3-1FD616768BE0}")
};

int g_sourcesAlive = 0;

// The points are members built with this, and the container finds them by their interface.
// IDispatch has no point here.
class Source : public ComObject<Source, ConnectionPointContainer> {
  public:
    Source() { ++g_sourcesAlive; }
    ~Source() override { --g_sourcesAlive; }
    ConnectionPoint<IEvents> events{this};
    ConnectionPoint<IPropertyNotifySink> notify{this};
    ConnectionPoint<IDispEvents> disp{this};
};

// Holds every sink call in order. Each test clears it before a firing it checks.
std::vector<std::string> g_calls;

// Implements both event interfaces. Every call returns result_, so each test chooses which sinks
// fail.
class Sink : public ComObject<Sink, IEvents, IDispEvents> {
  public:
    explicit Sink(std::string name, HRESULT result = S_OK)
        : name_(std::move(name)), result_(result) {}
    HRESULT Updated(LONG t1, LONG t2) override {
        // Entries read "name:t1-t2", for example "a:1-2".
        g_calls.push_back(name_ + ":" + std::to_string(t1) + "-" + std::to_string(t2));
        // onCall runs after the call is logged, so a sink that throws or unadvises has still been
        // recorded.
        if (onCall)
            onCall();
        return result_;
    }
    HRESULT Invoke(DISPID dispid, uint16_t flags, DISPPARAMS* params, Variant*,
                   EXCEPINFO* excepInfo, UINT*) override {
        // The block is checked before rgvarg is read.
        if (!params || FAILED(CheckDispParams(*params)))
            return E_INVALIDARG;
        std::string call = name_ + ":" + std::to_string(dispid) + "(";
        for (UINT i = 0; i < params->cArgs; ++i) {
            Variant text;
            // Each argument becomes text through a VT_BSTR conversion and is joined in rgvarg
            // order. For the dispatch test, the record "-1,text,500" shows the arguments arrive
            // reversed, with true read as -1.
            EXPECT_EQ(Variant::ChangeType(&text, params->rgvarg[i], 0, VT_BSTR), S_OK);
            call += text.bstrVal().Str() + (i + 1 < params->cArgs ? "," : "");
        }
        g_calls.push_back(call + ")");
        // The record is filled only on failure, and only when the caller passed one.
        if (FAILED(result_) && excepInfo) {
            excepInfo->bstrSource = Bstr("Test." + name_);
            excepInfo->bstrDescription = Bstr(name_ + " refused");
            excepInfo->scode = result_;
        }
        return result_;
    }
    std::function<void()> onCall;

  private:
    std::string name_;
    HRESULT result_;
};

// Offers a different event interface from IEvents, so Advise on the IEvents point must refuse it.
class UnrelatedSink : public ComObject<UnrelatedSink, IPropertyNotifySink> {
  public:
    HRESULT OnChanged(DISPID) override { return S_OK; }
    HRESULT OnRequestEdit(DISPID) override { return S_OK; }
};

// The EXPECT makes a missing point fail the test while still returning a null pointer.
ComPtr<IConnectionPoint> Find(Source* s, REFIID iid) {
    ComPtr<IConnectionPoint> cp;
    EXPECT_EQ(s->FindConnectionPoint(iid, &cp), S_OK);
    return cp;
}

HRESULT FireUpdated(Source* s) {
    // Fire calls the lambda on the IEvents of each connected sink.
    return s->events.Fire([](IEvents& e) { return e.Updated(1, 2); });
}

TEST(ConnectionPoint, ContainerFindsItsPointsOnly) {
    ComPtr<Source> s = Source::CreateObject();
    ComPtr<IConnectionPoint> cp = Find(s.Get(), IEvents::iid);
    IID iid;
    EXPECT_EQ(cp->GetConnectionInterface(&iid), S_OK);
    EXPECT_EQ(iid, IEvents::iid);
    ComPtr<IConnectionPointContainer> back;
    EXPECT_EQ(cp->GetConnectionPointContainer(&back), S_OK);
    EXPECT_TRUE(SameObject(back.Get(), s->Identity()));
    EXPECT_TRUE(Find(s.Get(), IPropertyNotifySink::iid));

    ComPtr<IConnectionPoint> none;
    EXPECT_EQ(s->FindConnectionPoint(IID_IDispatch, &none), CONNECT_E_NOCONNECTION);
    EXPECT_FALSE(none);
    EXPECT_EQ(s->FindConnectionPoint(IEvents::iid, nullptr), E_POINTER);
    ComPtr<IEnumConnectionPoints> enumPoints;
    EXPECT_EQ(s->EnumConnectionPoints(&enumPoints), E_NOTIMPL);
    ComPtr<IEnumConnections> enumConnections;
    EXPECT_EQ(cp->EnumConnections(&enumConnections), E_NOTIMPL);
    EXPECT_EQ(cp->GetConnectionInterface(nullptr), E_POINTER);
    EXPECT_EQ(cp->GetConnectionPointContainer(nullptr), E_POINTER);
}

TEST(ConnectionPoint, AdviseChecksTheSinkAndHandsOutDistinctCookies) {
    ComPtr<Source> s = Source::CreateObject();
    ComPtr<IConnectionPoint> cp = Find(s.Get(), IEvents::iid);
    ComPtr<Sink> a = Sink::CreateObject("a");
    ComPtr<UnrelatedSink> u = UnrelatedSink::CreateObject();
    // Starts at 77 to show that a refused Advise writes 0 to the cookie.
    DWORD cookie = 77;
    EXPECT_EQ(cp->Advise(u->Identity(), &cookie), CONNECT_E_CANNOTCONNECT);
    EXPECT_EQ(cookie, 0u);
    EXPECT_EQ(cp->Advise(nullptr, &cookie), E_POINTER);
    EXPECT_EQ(cp->Advise(a->Identity(), nullptr), E_POINTER);
    EXPECT_EQ(s->events.ConnectionCount(), 0u);

    DWORD c1 = 0, c2 = 0, c3 = 0;
    ASSERT_EQ(cp->Advise(a->Identity(), &c1), S_OK);
    // Each Advise makes its own connection, even for the same sink, and each gets its own cookie.
    ASSERT_EQ(cp->Advise(a->Identity(), &c2), S_OK);  // the same sink twice is two connections
    EXPECT_NE(c1, 0u);
    EXPECT_NE(c1, c2);
    EXPECT_EQ(cp->Unadvise(c1), S_OK);
    EXPECT_EQ(cp->Unadvise(c1), CONNECT_E_NOCONNECTION);
    // 0 is never handed out as a cookie.
    EXPECT_EQ(cp->Unadvise(0), CONNECT_E_NOCONNECTION);
    ASSERT_EQ(cp->Advise(a->Identity(), &c3), S_OK);
    // c2 is still connected, so the new cookie must differ from it.
    EXPECT_NE(c3, c2);
    EXPECT_EQ(cp->Unadvise(c2), S_OK);
    EXPECT_EQ(cp->Unadvise(c3), S_OK);
    // Only a's ComPtr holds a reference now, so AddRef returns 2.
    EXPECT_EQ(a->AddRef(), 2u) << "the point let go of every connection's reference";
    a->Release();
}

TEST(ConnectionPoint, FiresInConnectionOrderAndReturnsTheLastFailure) {
    ComPtr<Source> s = Source::CreateObject();
    EXPECT_EQ(FireUpdated(s.Get()), S_OK);  // no sinks
    ComPtr<IConnectionPoint> cp = Find(s.Get(), IEvents::iid);
    ComPtr<Sink> a = Sink::CreateObject("a", E_FAIL);
    ComPtr<Sink> b = Sink::CreateObject("b", E_INVALIDARG);
    ComPtr<Sink> c = Sink::CreateObject("c", S_FALSE);
    DWORD ca, cb, cc;
    cp->Advise(c->Identity(), &cc);
    cp->Advise(a->Identity(), &ca);
    cp->Advise(b->Identity(), &cb);
    g_calls.clear();
    // Trace: c returns S_FALSE, a returns E_FAIL and b returns E_INVALIDARG, so the last failure
    // is b's. With b removed it is E_FAIL. With a removed only S_FALSE is left, which counts as
    // success, so the result is S_OK.
    EXPECT_EQ(FireUpdated(s.Get()), E_INVALIDARG);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c:1-2", "a:1-2", "b:1-2"}));
    cp->Unadvise(cb);
    EXPECT_EQ(FireUpdated(s.Get()), E_FAIL);
    cp->Unadvise(ca);
    EXPECT_EQ(FireUpdated(s.Get()), S_OK);  // S_FALSE is no failure
    cp->Unadvise(cc);
}

TEST(ConnectionPoint, SinksMayUnadviseDuringTheCall) {
    ComPtr<Source> s = Source::CreateObject();
    ComPtr<IConnectionPoint> cp = Find(s.Get(), IEvents::iid);
    DWORD ca = 0, cb = 0, cc = 0, cl = 0;
    ComPtr<Sink> late = Sink::CreateObject("late");
    {
        ComPtr<Sink> a = Sink::CreateObject("a");
        ComPtr<Sink> b = Sink::CreateObject("b");
        ComPtr<Sink> c = Sink::CreateObject("c");
        cp->Advise(a->Identity(), &ca);
        cp->Advise(b->Identity(), &cb);
        cp->Advise(c->Identity(), &cc);
        // a leaves and removes b as well; a's only other reference is dropped meanwhile.
        a->onCall = [&] {
            EXPECT_EQ(cp->Unadvise(ca), S_OK);
            EXPECT_EQ(cp->Unadvise(cb), S_OK);
        };
        // c advises a newcomer during the call: it is not called this time.
        c->onCall = [&] { cp->Advise(late->Identity(), &cl); };
        a.Reset();
    }
    g_calls.clear();
    EXPECT_EQ(FireUpdated(s.Get()), S_OK);
    // b was removed before its turn, so it never runs.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:1-2", "c:1-2"}));
    EXPECT_EQ(s->events.ConnectionCount(), 2u);  // c and the newcomer
}

TEST(ConnectionPoint, AnExceptionFromASinkTravelsThroughFiringAndLeaksNothing) {
    ComPtr<Source> s = Source::CreateObject();
    ComPtr<IConnectionPoint> cp = Find(s.Get(), IEvents::iid);
    ComPtr<Sink> a = Sink::CreateObject("a");
    ComPtr<Sink> b = Sink::CreateObject("b");
    DWORD ca, cb;
    cp->Advise(a->Identity(), &ca);
    cp->Advise(b->Identity(), &cb);
    // a throws during its call, so b is never reached.
    a->onCall = [] { throw std::runtime_error("sink failed"); };
    g_calls.clear();
    EXPECT_THROW(FireUpdated(s.Get()), std::runtime_error);
    EXPECT_EQ(g_calls, std::vector<std::string>{"a:1-2"});
    a->onCall = nullptr;
    // Firing again works with both connections in place.
    EXPECT_EQ(FireUpdated(s.Get()), S_OK);  // the point is intact
}

TEST(ConnectionPoint, SinksDoNotKeepTheSourceAlive) {
    g_sourcesAlive = 0;
    ComPtr<Sink> sink = Sink::CreateObject("a");
    {
        ComPtr<Source> s = Source::CreateObject();
        DWORD cookie;
        // Both the temporary point pointer and s go out of scope here. The source must be
        // destroyed even though the sink is still connected.
        ASSERT_EQ(Find(s.Get(), IEvents::iid)->Advise(sink->Identity(), &cookie), S_OK);
    }
    // The source went away with its last caller reference and released the sink.
    EXPECT_EQ(g_sourcesAlive, 0);
    // Only the sink's own ComPtr remains, so AddRef gives 2. The destroyed source let go of its
    // connection's reference.
    EXPECT_EQ(sink->AddRef(), 2u);
    sink->Release();
}

TEST(ConnectionPoint, DispatchEventsTravelThroughInvokeWithReversedArguments) {
    ComPtr<Source> s = Source::CreateObject();
    ComPtr<Sink> a = Sink::CreateObject("a", DISP_E_EXCEPTION);
    ComPtr<Sink> b = Sink::CreateObject("b");
    DWORD cookie;
    ASSERT_EQ(Find(s.Get(), IDispEvents::iid)->Advise(a->Identity(), &cookie), S_OK);
    ASSERT_EQ(Find(s.Get(), IDispEvents::iid)->Advise(b->Identity(), &cookie), S_OK);
    g_calls.clear();
    // The arguments are given in call order, and FireInvoke passes them reversed in rgvarg.
    const Variant args[] = {Variant(LONG{500}), Variant("text"), Variant::Bool(true)};
    EXCEPINFO failure;
    // a fails with DISP_E_EXCEPTION and b succeeds, yet the result is still a's failure.
    EXPECT_EQ(s->disp.FireInvoke(7, args, &failure), DISP_E_EXCEPTION);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:7(-1,text,500)", "b:7(-1,text,500)"}));
    // The failing sink's record survives the later sink's success.
    EXPECT_EQ(failure.bstrSource.Str(), "Test.a");
    EXPECT_EQ(failure.bstrDescription.Str(), "a refused");
    EXPECT_EQ(failure.scode, DISP_E_EXCEPTION);
}

}  // namespace
