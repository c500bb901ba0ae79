// Anonymizing a 24-hour recording, beside a plain copy of the same file made the same way
// (read the input, write a temporary file in the same folder, sync, close, rename), both
// measured in one run. The counter "vs_copy" is the anonymizer's time over the copy's.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "anonymizer/AnonymizeFile.h"
#include "anonymizer/AtomicOutputFile.h"
#include "anonymizer/InputFile.h"
#include "testing/RecordingFileBuilder.h"

namespace {

using vora::format::RecordId;
using vora::testing::EventLog2Fields;
using vora::testing::RecordingFileBuilder;

// UA at 2 Hz, beat-to-beat intervals of two heart-rate channels at about 140 bpm, a T/QRS
// complex every 30 s, quality and connection records, event-log entries, patient data and a
// final tail.
std::vector<uint8_t> DayLongRecording() {
    RecordingFileBuilder b;
    b.Header().SetupInfo = "MONITOR=\"M20\";SPEED=\"1\";HR=\"30-240\";";
    b.Header().CaseName = "CASE24H";
    b.PatientText(RecordId::PatientDataName, "Name Surname").PatientText(RecordId::PatientDataId, "ID-0001");
    vora::format::VorDataTQRS tqrs{};
    const int seconds = 24 * 3600;
    int beatTime = 0;
    for (int s = 0; s < seconds; ++s) {
        b.UA(static_cast<uint8_t>(s)).UA(static_cast<uint8_t>(s + 1));
        while (beatTime < (s + 1) * 1000) {
            b.RR(RecordId::RR_FECG, beatTime, 428).RR(RecordId::RR_US1, beatTime + 5, 430);
            beatTime += 429;
        }
        b.Byte(RecordId::HrQuality, 3).Byte(RecordId::US1QBar, 2);
        if (s % 30 == 0) {
            b.TQRS(tqrs);
        }
        if (s % 600 == 0) {
            b.Byte(RecordId::FecgConnected, 1).Byte(RecordId::US1Connected, 1);
        }
        if (s % 1800 == 0) {
            EventLog2Fields e;
            e.type = 0;
            e.time = s * 1000;
            e.text = "user note";
            b.EventLog2(e);
        }
    }
    b.Tail({2, seconds * 1000u, "Name Surname", "ID-0001", seconds * 1000u});
    return b.Bytes();
}

struct Fixture {
    Fixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "anonbench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        dir = pattern;
        input = (dir / "day.vor").string();
        output = (dir / "day.vof").string();
        const std::vector<uint8_t> bytes = DayLongRecording();
        size = bytes.size();
        AtomicOutputFile::CreateError error;
        auto file = AtomicOutputFile::Create(input, "", error);
        if (!file || !file->Write(bytes.data(), bytes.size()) || !file->Commit()) {
            throw std::runtime_error("cannot write the recording");
        }
    }
    ~Fixture() { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
    std::string input;
    std::string output;
    size_t size = 0;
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
    const double megabytes = static_cast<double>(f.size) * static_cast<double>(state.iterations()) / 1e6;
    state.counters["anonymize_MBps"] = megabytes / anonymizeTime;
    state.counters["copy_MBps"] = megabytes / copyTime;
    state.counters["vs_copy"] = anonymizeTime / copyTime;
    state.counters["file_MB"] = static_cast<double>(f.size) / 1e6;
}

}  // namespace

BENCHMARK(BM_Anonymize24h)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainCopy24h)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnonymizeVsCopy24h)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
