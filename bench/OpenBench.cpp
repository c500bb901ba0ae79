// How long the user waits for a recording to appear, against the viewer's own start: the
// viewer started as a process on Qt's offscreen platform, alternately
//   with the 24-hour demo recording, until the first paint that shows its recording window
//   (the chart drawn), and
//   with no file, until the main window's first paint,
// each run with a fresh runtime folder and no stored settings. Prints the medians
//   open_chart_ms, open_empty_ms, and open_chart_over_empty (their ratio).
// An argument sets the number of runs of each case (9).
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
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/ProcessTiming.h"
#include "testing/TempDir.h"
#include "tools/vora-demo/DemoRecording.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
// A start that has not painted by then is a failure, not a figure.
constexpr int kPatienceMs = 120000;

// Milliseconds from starting the viewer until it writes `line`; the viewer is then ended.
double MillisecondsUntil(const std::vector<std::string>& argv, const std::string& line,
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
    std::string text;
    double ms = -1;
    while (ms < 0) {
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
        if (text.find(line + "\n") != std::string::npos)
            ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    ::close(out[0]);
    ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (ms < 0)
        throw std::runtime_error(argv[0] + " never wrote \"" + line + "\"; it wrote: " + text);
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    vora::testing::TempDir dir("vora-open-bench");
    const std::string recording = dir.File("24h.vor");
    vora::demo::DemoOptions options;
    options.durationMs = 24 * 3600000LL;
    vora::demo::BuildDemoRecording(options).WriteFile(recording);

    std::vector<double> chart, empty;
    try {
        for (int i = 0; i < runs; ++i) {
            const std::string run = dir.File("run" + std::to_string(i));
            for (const char* sub : {"/chart-runtime", "/empty-runtime", "/config"}) {
                const std::string path = run + sub;
                std::filesystem::create_directories(path);
                std::filesystem::permissions(path, std::filesystem::perms::owner_all);
            }
            chart.push_back(MillisecondsUntil({VORAVIEWER_PROGRAM, recording}, "painted recording",
                                              run + "/chart-runtime", run + "/config"));
            empty.push_back(MillisecondsUntil({VORAVIEWER_PROGRAM}, "painted window",
                                              run + "/empty-runtime", run + "/config"));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vora_open_bench: %s\n", e.what());
        return 1;
    }
    const double chartMs = vora::bench::Median(chart);
    const double emptyMs = vora::bench::Median(empty);
    std::printf("open_chart_ms %.1f\nopen_empty_ms %.1f\nopen_chart_over_empty %.3f\n", chartMs,
                emptyMs, chartMs / emptyMs);
    return 0;
}
