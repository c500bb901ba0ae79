#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pipeline/parser/SinkCache.h"

namespace {

using vora::parser::SinkCache;

struct ITicks : IUnknown {
    VORA_INTERFACE(ITicks, IUnknown, "{0F4C39A2-6B1E-4E7B-9A55-2C1D8E3F7A10}")
    virtual HRESULT Tick() = 0;
};

class Source : public ComObject<Source, ConnectionPointContainer> {
  public:
    ConnectionPoint<ITicks> ticks{this};
};

class Counter : public ComObject<Counter, ITicks> {
  public:
    HRESULT Tick() override {
        ++calls;
        if (onTick)
            onTick();
        return S_OK;
    }
    int calls = 0;
    std::function<void()> onTick;
};

DWORD Advise(Source& source, Counter& sink) {
    DWORD cookie = 0;
    EXPECT_EQ(source.ticks.Advise(sink.Identity(), &cookie), S_OK);
    return cookie;
}

// A sink connected twice that drops one of its connections during a call hears that
// firing once, as the connection point's own firing would have it.
TEST(SinkCache, SkipsAConnectionDroppedDuringTheFiringEvenWhenItsSinkStays) {
    auto source = Source::CreateObject();
    auto sink = Counter::CreateObject();
    SinkCache<ITicks> cache(source->ticks);
    Advise(*source, *sink);
    const DWORD second = Advise(*source, *sink);
    cache.Fire([](ITicks& s) { return s.Tick(); });
    ASSERT_EQ(sink->calls, 2);

    bool dropped = false;
    sink->onTick = [&] {
        if (!dropped) {
            EXPECT_EQ(source->ticks.Unadvise(second), S_OK);
        }
        dropped = true;
    };
    cache.Fire([](ITicks& s) { return s.Tick(); });
    EXPECT_EQ(sink->calls, 3);
    cache.Fire([](ITicks& s) { return s.Tick(); });
    EXPECT_EQ(sink->calls, 4);
}

// Dropping the copy from inside a sink waits for the walk over it to end.
TEST(SinkCache, ReleaseFromInsideASinkLetsTheFiringFinish) {
    auto source = Source::CreateObject();
    auto first = Counter::CreateObject();
    auto second = Counter::CreateObject();
    SinkCache<ITicks> cache(source->ticks);
    Advise(*source, *first);
    Advise(*source, *second);
    first->onTick = [&] { cache.Release(); };
    cache.Fire([](ITicks& s) { return s.Tick(); });
    cache.Fire([](ITicks& s) { return s.Tick(); });
    EXPECT_EQ(first->calls, 2);
    EXPECT_EQ(second->calls, 2);
}

}  // namespace
