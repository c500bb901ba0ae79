// The store's targets: adding an event in time order and selecting a range by time cost
// well under a microsecond each, and a numeric event takes no more memory than its time
// and value need (8 bytes for a short track).
#include <benchmark/benchmark.h>

#include <random>

#include "store/NumericTracks.h"

using namespace vora::store;

namespace {

constexpr LONG kEvents = 1'000'000;
constexpr LONG kStep = 250;  // the monitors' 4 Hz heart-rate samples

ComPtr<TrackShort> FilledTrack() {
    auto t = TrackShort::CreateObject();
    for (LONG i = 0; i < kEvents; ++i)
        t->AddEvent(i * kStep, static_cast<SHORT>(120 + i % 40));
    return t;
}

// One million samples appended in time order, through the track's interface; reported
// per event, with the memory the events take.
void BM_AddEventsInTimeOrder(benchmark::State& state) {
    size_t bytes = 0;
    for (auto _ : state) {
        auto t = TrackShort::CreateObject();
        ITrackShort* track = t.Get();
        for (LONG i = 0; i < kEvents; ++i)
            track->AddEvent(i * kStep, static_cast<SHORT>(i));
        bytes = t->GetEvents().CapacityBytes();
        benchmark::DoNotOptimize(track);
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
    state.counters["bytes/event"] = static_cast<double>(bytes) / kEvents;
    state.counters["entry bytes"] = sizeof(EventEntry<SHORT>);
}
BENCHMARK(BM_AddEventsInTimeOrder)->Unit(benchmark::kMillisecond);

// A range by time over a track of one million events, as the display asks for one
// screen: the range object and its binary-searched run.
void BM_GetRangeByTime(benchmark::State& state) {
    auto t = FilledTrack();
    std::mt19937 random(42);
    std::uniform_int_distribution<LONG> start(0, kEvents * kStep);
    const LONG width = static_cast<LONG>(state.range(0));
    for (auto _ : state) {
        LONG t1 = start(random);
        ComPtr<IRange> r;
        t->GetRange(t1, t1 + width, &r);
        benchmark::DoNotOptimize(r.Get());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetRangeByTime)->Arg(60'000)->Arg(3'600'000);

// The selection alone, as drawing uses it for every plot.
void BM_SelectByTime(benchmark::State& state) {
    auto t = FilledTrack();
    std::mt19937 random(42);
    std::uniform_int_distribution<LONG> start(0, kEvents * kStep);
    for (auto _ : state) {
        LONG t1 = start(random);
        benchmark::DoNotOptimize(t->GetEvents().Select(t1, t1 + 60'000, true));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SelectByTime);

}  // namespace

BENCHMARK_MAIN();
