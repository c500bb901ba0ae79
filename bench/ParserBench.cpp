// The parser alone on 24 hours of the demo recording, pushed in 4096-byte blocks as the file
// input does, with every event fired to a sink that does nothing. In the same run, one plain pass
// over the same bytes in memory (summing them) gives the reference: the counter
// "vs_memory_pass" is the parser's time over that pass's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <numeric>
#include <vector>

#include "pipeline/parser/CVoraParser.h"
#include "testing/NullParserSink.h"
#include "tools/vora-demo/DemoRecording.h"

namespace {

const std::vector<uint8_t>& Recording() {
    static const std::vector<uint8_t> bytes =
        vora::demo::BuildDemoRecording({.durationMs = 24 * 3600000LL}).Bytes();
    return bytes;
}

void ParseOnce(const std::vector<uint8_t>& bytes, vora::testing::NullParserSink* sink) {
    auto parser = vora::parser::CVoraParser::CreateObject();
    ComPtr<IConnectionPoint> cp;
    DWORD cookie = 0;
    parser->FindConnectionPoint(_IVoraParserEvents::iid, &cp);
    cp->Advise(static_cast<_IVoraParserEvents*>(sink), &cookie);
    for (size_t at = 0; at < bytes.size(); at += 4096) {
        const size_t n = std::min<size_t>(4096, bytes.size() - at);
        parser->Parse(bytes.data() + at, static_cast<ULONG>(n));
    }
    if (parser->Parse(nullptr, 0) != S_OK)
        throw std::runtime_error("the recording did not parse");
    cp->Unadvise(cookie);
}

// Seconds per plain pass over the bytes, the best of a few.
double MemoryPassSeconds(const std::vector<uint8_t>& bytes) {
    double best = 1e9;
    for (int i = 0; i < 20; ++i) {
        const auto start = std::chrono::steady_clock::now();
        uint64_t sum = 0;
        for (uint8_t b : bytes)
            sum += b;
        benchmark::DoNotOptimize(sum);
        const std::chrono::duration<double> d = std::chrono::steady_clock::now() - start;
        best = std::min(best, d.count());
    }
    return best;
}

void BM_ParseDayLongRecording(benchmark::State& state) {
    const std::vector<uint8_t>& bytes = Recording();
    auto sink = vora::testing::NullParserSink::CreateObject();
    double parseSeconds = 1e9;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ParseOnce(bytes, sink.Get());
        const std::chrono::duration<double> d = std::chrono::steady_clock::now() - start;
        parseSeconds = std::min(parseSeconds, d.count());
    }
    const double memory = MemoryPassSeconds(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    state.counters["file_MB"] = bytes.size() / 1e6;
    state.counters["parser_MB/s"] = bytes.size() / 1e6 / parseSeconds;
    state.counters["memory_pass_MB/s"] = bytes.size() / 1e6 / memory;
    state.counters["vs_memory_pass"] = parseSeconds / memory;
}
BENCHMARK(BM_ParseDayLongRecording)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
