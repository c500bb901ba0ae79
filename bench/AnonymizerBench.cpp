// Anonymizing 24 hours of the demo recording, beside a plain copy of the same file made the
// same way (read the input, write a temporary file in the same folder, sync, close, rename), both
// measured in one run. The counter "vs_copy" is the anonymizer's time over the copy's. A
// whole-process case starts voranonymizer /noui beside cp followed by fsync of the copy,
// interleaved, and prints "process_anon_over_copy <ratio>" of their medians.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "anonymizer/AnonymizeFile.h"
#include "anonymizer/InputFile.h"
#include "bench/ProcessTiming.h"
#include "platform/posix/AtomicOutputFile.h"
#include "testing/TempDir.h"
#include "tools/vora-demo/DemoRecording.h"

namespace {

// The 24-hour recording in a folder of its own, and the output beside it.
struct Fixture {
    vora::testing::TempDir dir{"vora-anon-bench"};
    std::string input = dir.Write(
        "day.vor", vora::demo::BuildDemoRecording({.durationMs = 24 * 3600000LL}).Bytes());
    std::string output = dir.File("day.vof");
    std::string copy = dir.File("copy.vor");
    size_t size = std::filesystem::file_size(input);
};

Fixture& TheFixture() {
    static Fixture fixture;
    return fixture;
}

void PlainCopy(const std::string& input, const std::string& output) {
    InputFile in;
    AtomicOutputFile::CreateError error;
    auto out = AtomicOutputFile::Create(output, input, error);
    if (!in.Open(input) || !out) {
        throw std::runtime_error("cannot copy");
    }
    std::vector<char> block(1 << 16);
    for (size_t got; (got = in.Read(block.data(), block.size())) > 0;) {
        out->Write(block.data(), got);
    }
    if (in.Failed() || !out->Commit()) {
        throw std::runtime_error("copy failed");
    }
}

void Anonymize(const std::string& input, const std::string& output) {
    if (!AnonymizeFile(input, output)) {
        throw std::runtime_error("anonymizing failed");
    }
}

double Seconds(void (*run)(const std::string&, const std::string&), const Fixture& f) {
    const auto start = std::chrono::steady_clock::now();
    run(f.input, f.output);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Anonymize24h(benchmark::State& state) {
    Fixture& f = TheFixture();
    for (auto _ : state) {
        Anonymize(f.input, f.output);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.size));
}

void BM_PlainCopy24h(benchmark::State& state) {
    Fixture& f = TheFixture();
    for (auto _ : state) {
        PlainCopy(f.input, f.output);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.size));
}

// Both, alternating, so that the ratio comes from one stretch of the same run.
void BM_AnonymizeVsCopy24h(benchmark::State& state) {
    Fixture& f = TheFixture();
    double anonymizeTime = 0;
    double copyTime = 0;
    for (auto _ : state) {
        copyTime += Seconds(&PlainCopy, f);
        anonymizeTime += Seconds(&Anonymize, f);
    }
    const double megabytes =
        static_cast<double>(f.size) * static_cast<double>(state.iterations()) / 1e6;
    state.counters["anonymize_MBps"] = megabytes / anonymizeTime;
    state.counters["copy_MBps"] = megabytes / copyTime;
    state.counters["vs_copy"] = anonymizeTime / copyTime;
    state.counters["file_MB"] = static_cast<double>(f.size) / 1e6;
}

// A script's cost per file: the program in a fresh process, against cp and fsync of the copy.
// Each run writes a new file, as in an archive.
void BM_ProcessAnonymizeVsCopy24h(benchmark::State& state) {
    Fixture& f = TheFixture();
    vora::bench::CompareWithTool(
        state, "process_anon_over_copy",
        [&] {
            std::filesystem::remove(f.output);
            return vora::bench::RunSeconds({VORANONYMIZER_PROGRAM, "/noui", f.input, f.output});
        },
        [&] {
            std::filesystem::remove(f.copy);
            return vora::bench::RunSeconds({"cp", f.input, f.copy}) +
                   vora::bench::SyncSeconds(f.copy);
        });
}

}  // namespace

BENCHMARK(BM_Anonymize24h)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainCopy24h)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnonymizeVsCopy24h)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessAnonymizeVsCopy24h)
    ->Iterations(31)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv) {
    return vora::bench::BenchmarkMain(argc, argv);
}
