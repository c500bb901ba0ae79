// Loading whole recordings through Recording::LoadFromFile and the four modules registered
// in this tree: 1, 24 and 72 hours of the demo recording's mix (UA at 2 Hz, beat-to-beat
// records of two heart-rate channels, a T/QRS complex every 30 s, qualities, connections,
// event-log entries). Reports the speed, the growth of resident memory while the loaded
// recording is held, the ratio to reading the same file, and for the longer ones the ratio
// to the 1-hour and 24-hour loads. A whole-process case starts vora-dump --quiet on the
// 24-hour recording beside cat of the same file, interleaved, and prints
// "process_load_over_cat <ratio>" of their medians.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "bench/ProcessTiming.h"
#include "interfaces/Storage.h"
#include "platform/com/ComCreate.h"
#include "testing/TempDir.h"
#include "tools/vora-demo/DemoRecording.h"

namespace {

struct Sample {
    std::string path;
    size_t bytes = 0;
};

// The recording of that many hours, written once per run into a folder of this run.
const Sample& RecordingOf(int hours) {
    static const vora::testing::TempDir dir("vora-load-bench");
    static std::map<int, Sample> samples;
    Sample& s = samples[hours];
    if (s.path.empty()) {
        vora::demo::DemoOptions options;
        options.durationMs = hours * 3600000LL;
        s.path = dir.File(std::to_string(hours) + "h.vor");
        vora::demo::BuildDemoRecording(options).WriteFile(s.path);
        s.bytes = std::filesystem::file_size(s.path);
    }
    return s;
}

long ResidentBytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * ::sysconf(_SC_PAGESIZE);
}

// Seconds to read the file in the file input's blocks, summing the bytes.
double ReadSeconds(const std::string& path) {
    auto start = std::chrono::steady_clock::now();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    unsigned char block[4096];
    unsigned sum = 0;
    ssize_t n;
    while ((n = ::read(fd, block, sizeof block)) > 0)
        for (ssize_t i = 0; i < n; ++i)
            sum += block[i];
    ::close(fd);
    benchmark::DoNotOptimize(sum);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::map<int, double> g_secondsPerLoad;
// The largest growth of any load of that length in this process: the first, cold load counts,
// not only the timed runs that reuse what earlier ones freed.
std::map<int, long> g_maxGrowth;

void BM_LoadFromFile(benchmark::State& state) {
    const int hours = static_cast<int>(state.range(0));
    const Sample& sample = RecordingOf(hours);
    double loadSeconds = 0, readSeconds = 0;
    long growth = 0;
    for (auto _ : state) {
        ComPtr<IRecording> recording;
        if (FAILED(CoCreateInstance(CLSID_Recording, nullptr, CLSCTX_ALL, IRecording::iid,
                                    recording.AsVoidOut()))) {
            state.SkipWithError("the store module is not registered in this tree");
            return;
        }
        long before = ResidentBytes();
        auto start = std::chrono::steady_clock::now();
        HRESULT hr = recording->LoadFromFile(Bstr(sample.path));
        loadSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        growth = std::max({growth, ResidentBytes() - before, g_maxGrowth[hours]});
        g_maxGrowth[hours] = growth;
        if (hr != S_OK) {
            state.SkipWithError("the load did not succeed");
            return;
        }
        state.PauseTiming();
        recording = nullptr;
        readSeconds += ReadSeconds(sample.path);
        state.ResumeTiming();
    }
    const double perLoad = loadSeconds / static_cast<double>(state.iterations());
    g_secondsPerLoad[hours] = perLoad;
    state.SetBytesProcessed(static_cast<int64_t>(sample.bytes) * state.iterations());
    state.counters["file_MB"] = static_cast<double>(sample.bytes) / 1e6;
    state.counters["rss_growth_x_file"] =
        static_cast<double>(growth) / static_cast<double>(sample.bytes);
    state.counters["x_read"] = loadSeconds / readSeconds;
    if (hours > 1 && g_secondsPerLoad.contains(1))
        state.counters["x_1h_load"] = perLoad / g_secondsPerLoad[1];
    if (hours > 24 && g_secondsPerLoad.contains(24))
        state.counters["x_24h_load"] = perLoad / g_secondsPerLoad[24];
}

BENCHMARK(BM_LoadFromFile)->Arg(1)->Arg(24)->Arg(72)->Unit(benchmark::kMillisecond)->UseRealTime();

// A clinician's wait: a fresh process that loads the recording, against reading it with cat.
void BM_ProcessLoadVsCat24h(benchmark::State& state) {
    const std::string path = RecordingOf(24).path;
    vora::bench::CompareWithTool(
        state, "process_load_over_cat",
        [&] {
            return vora::bench::RunSeconds({VORA_DUMP_PROGRAM, "--quiet", path});
        },
        [&] {
            return vora::bench::RunSeconds({"cat", path});
        });
}

BENCHMARK(BM_ProcessLoadVsCat24h)->Iterations(31)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return vora::bench::BenchmarkMain(argc, argv);
}
