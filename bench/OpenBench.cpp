// How long the user waits for a recording to appear, against the viewer's own start: the
// viewer started as a process on Qt's offscreen platform, alternately
//   with a recording, until the first paint that shows its recording window (the chart
//   drawn), and then, for the recordings with a heavy event log, on until the recording is
//   complete on the screen (the event-log page built and the chart's event rows made), and
//   with no file, until the main window's first paint,
// each run with a fresh runtime folder and no stored settings. The recordings: the demo
// recording of 3, 24 and 72 hours, and the event logs of EventLogRecordings.h. Prints the
// medians, per recording:
//   open_chart_ms <name>          from the start until the chart is painted,
//   open_chart_over_empty <name>  that against open_empty_ms, the start with no file,
// and for the heavy event logs
//   open_chart_over_24h <name>    open_chart_ms against the 24-hour demo's,
//   open_complete_ms <name>       from the start until the recording is complete,
//   longest_stall_ms_while_opening <name>  the longest gap between turns of the event loop
//                                 from its first turn until the recording is complete
//                                 (what comes before the first turn is open_chart_ms),
//   peak_rss_mb <name>            the viewer's peak resident memory until then.
// A first argument sets the number of runs of each case (9); names after it choose the
// recordings (all by default). VORA_OPEN_BENCH_VIEWER names another viewer program to time
// (an older build, to compare).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/EventLogRecordings.h"
#include "bench/ProcessTiming.h"
#include "testing/TempDir.h"
#include "tools/vora-demo/DemoRecording.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
// A start that has not painted by then is a failure, not a figure.
constexpr int kPatienceMs = 300000;

struct Opening {
    double chartMs = -1;
    double completeMs = -1;
    double stallMs = -1;
    double peakRssMb = -1;
};

// The viewer's peak resident memory so far, in MB.
double PeakRssMb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:"))
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    }
    return -1;
}

// Starts the viewer with argv and follows its trace: the time until it writes a line that
// begins with `painted`, and, when `whole`, on until it says the recording is complete. The
// viewer is then ended.
Opening Open(const std::vector<std::string>& argv, const std::string& painted, bool whole,
             const std::string& runtime, const std::string& config) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (!entry.starts_with("XDG_RUNTIME_DIR=") && !entry.starts_with("XDG_CONFIG_HOME=") &&
            !entry.starts_with("QT_QPA_PLATFORM=") && !entry.starts_with("DISPLAY=") &&
            !entry.starts_with("WAYLAND_DISPLAY=")) {
            env.push_back(entry);
        }
    }
    env.insert(env.end(), {"XDG_RUNTIME_DIR=" + runtime, "XDG_CONFIG_HOME=" + config,
                           "QT_QPA_PLATFORM=offscreen", "VORA_VIEWER_TRACE=1"});
    std::vector<char*> envp, args;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        throw std::runtime_error("cannot start " + argv[0]);
    }
    // "opened <file> longest_stall_ms <ms>"
    const std::string opened = "opened ";
    const std::string stall = " longest_stall_ms ";
    std::string text;
    Opening result;
    for (bool done = false; !done;) {
        const auto waited =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        pollfd p{out[0], POLLIN, 0};
        if (waited >= kPatienceMs || ::poll(&p, 1, static_cast<int>(kPatienceMs - waited)) <= 0)
            break;
        char buffer[512];
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        text.append(buffer, static_cast<size_t>(n));
        const size_t paintedAt = text.find(painted);
        if (result.chartMs < 0 && paintedAt != std::string::npos &&
            text.find('\n', paintedAt) != std::string::npos)
            result.chartMs =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        const size_t at = text.find(opened);
        const size_t end = at == std::string::npos ? at : text.find('\n', at);
        const size_t figure = end == std::string::npos ? end : text.rfind(stall, end);
        if (result.stallMs < 0 && figure != std::string::npos && figure > at) {
            result.completeMs =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            result.stallMs = std::strtod(text.c_str() + figure + stall.size(), nullptr);
            result.peakRssMb = PeakRssMb(pid);
        }
        done = result.chartMs >= 0 && (!whole || result.stallMs >= 0);
    }
    ::close(out[0]);
    ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (result.chartMs < 0 || (whole && result.stallMs < 0))
        throw std::runtime_error(argv.back() +
                                 ": the viewer did not finish opening; it wrote: " + text);
    return result;
}

struct Recording {
    std::string name;
    std::string path;
    bool heavyLog = false;
    std::vector<Opening> runs;
};

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const char* other = std::getenv("VORA_OPEN_BENCH_VIEWER");
    const std::string viewer = other != nullptr ? other : VORAVIEWER_PROGRAM;
    vora::testing::TempDir dir("vora-open-bench");
    std::vector<Recording> recordings;
    for (int hours : {3, 24, 72}) {
        Recording r{
            std::to_string(hours) + "h", dir.File(std::to_string(hours) + "h.vor"), false, {}};
        vora::demo::DemoOptions options;
        options.durationMs = hours * 3600000LL;
        vora::demo::BuildDemoRecording(options).WriteFile(r.path);
        recordings.push_back(r);
    }
    const std::map<std::string, std::function<void(const std::string&)>> logs = {
        {"events_20000", vora::bench::WriteEvents20000},
        {"events_60000_oldform", vora::bench::WriteEvents60000OldForm},
        {"longword30", vora::bench::WriteLongWord30}};
    for (const auto& [name, write] : logs) {
        Recording r{name, dir.File(name + ".vor"), true, {}};
        write(r.path);
        recordings.push_back(r);
    }

    if (argc > 2) {
        const std::vector<std::string> chosen(argv + 2, argv + argc);
        std::erase_if(recordings, [&](const Recording& r) {
            return r.name != "24h" && std::ranges::find(chosen, r.name) == chosen.end();
        });
    }

    std::vector<double> empty;
    try {
        for (int i = 0; i < runs; ++i) {
            const std::string run = dir.File("run" + std::to_string(i));
            auto folder = [&](const std::string& sub) {
                const std::string path = run + "/" + sub;
                std::filesystem::create_directories(path);
                std::filesystem::permissions(path, std::filesystem::perms::owner_all);
                return path;
            };
            const std::string config = folder("config");
            for (Recording& r : recordings) {
                r.runs.push_back(Open({viewer, r.path}, "painted recording", r.heavyLog,
                                      folder(r.name + "-runtime"), config));
            }
            empty.push_back(
                Open({viewer}, "painted window", false, folder("empty-runtime"), config).chartMs);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vora_open_bench: %s\n", e.what());
        return 1;
    }
    using vora::bench::Median;
    auto median = [](const Recording& r, double Opening::*figure) {
        std::vector<double> values;
        for (const Opening& o : r.runs)
            values.push_back(o.*figure);
        return Median(values);
    };
    const double emptyMs = Median(empty);
    double dayMs = 0;
    std::printf("open_empty_ms %.1f\n", emptyMs);
    for (const Recording& r : recordings) {
        const double chartMs = median(r, &Opening::chartMs);
        if (r.name == "24h")
            dayMs = chartMs;
        const char* name = r.name.c_str();
        std::printf("open_chart_ms %s %.1f\nopen_chart_over_empty %s %.3f\n", name, chartMs, name,
                    chartMs / emptyMs);
        if (r.heavyLog) {
            std::printf("open_chart_over_24h %s %.3f\nopen_complete_ms %s %.1f\n", name,
                        chartMs / dayMs, name, median(r, &Opening::completeMs));
            std::printf("longest_stall_ms_while_opening %s %.1f\npeak_rss_mb %s %.1f\n", name,
                        median(r, &Opening::stallMs), name, median(r, &Opening::peakRssMb));
        }
    }
    return 0;
}
