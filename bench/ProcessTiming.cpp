/*
 * Times whole child processes and file syncs, and collects program-versus-tool ratios for the
 * benchmark runner. RunSeconds and SyncSeconds give wall-clock seconds and throw
 * std::runtime_error on failure. CompareWithTool calls both timers interleaved inside a benchmark
 * loop and stores each ratio in a shared list. BenchmarkMain prints that list only after every
 * benchmark has finished.
 */
#include "bench/ProcessTiming.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <utility>

extern char** environ;

namespace vora::bench {

namespace {

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Function-local static shared by CompareWithTool and BenchmarkMain; it fills in registration
// order as benchmarks run.
std::vector<std::pair<std::string, double>>& Ratios() {
    static std::vector<std::pair<std::string, double>> ratios;
    return ratios;
}

}  // namespace

double RunSeconds(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    // posix_spawnp needs the argument array to end with a null pointer.
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's stdout goes to /dev/null, so writing its output to a terminal does not count in
    // its time.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    // The child gets this process's environment, and the program name is looked up on PATH.
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw std::runtime_error("cannot start " + argv[0]);
    int status = 0;
    // A signal can interrupt waitpid with EINTR; the wait is then retried rather than failing.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            throw std::runtime_error("cannot wait for " + argv[0]);
    }
    const double seconds = Since(start);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(argv[0] + " failed");
    return seconds;
}

double SyncSeconds(const std::string& path) {
    const auto start = std::chrono::steady_clock::now();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    // If open fails, fsync is skipped and the function throws; a failing close also throws.
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if ((fd >= 0 && ::close(fd) != 0) || !synced)
        throw std::runtime_error("cannot sync " + path);
    return Since(start);
}

double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    // For an even count this is the upper middle value, e.g. {1,2,3,4} gives 3; nth_element only
    // partly reorders the copy.
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

void CompareWithTool(benchmark::State& state, const std::string& name,
                     const std::function<double()>& program, const std::function<double()>& tool) {
    std::vector<double> programSeconds, toolSeconds;
    try {
        for (auto _ : state) {
            toolSeconds.push_back(tool());
            programSeconds.push_back(program());
        }
    } catch (const std::exception& e) {
        // A throw from either timer skips the benchmark without setting counters or recording a
        // ratio.
        state.SkipWithError(e.what());
        return;
    }
    const double ratio = Median(programSeconds) / Median(toolSeconds);
    state.counters["program_ms"] = 1e3 * Median(programSeconds);
    state.counters["tool_ms"] = 1e3 * Median(toolSeconds);
    state.counters[name] = ratio;
    Ratios().emplace_back(name, ratio);
}

int BenchmarkMain(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& [name, ratio] : Ratios())
        std::printf("%s %.3f\n", name.c_str(), ratio);
    return 0;
}

}  // namespace vora::bench
