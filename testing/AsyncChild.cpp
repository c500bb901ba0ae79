/*
 * Implements AsyncChild on POSIX. The constructor spawns the program with posix_spawn, with
 * standard input from /dev/null and its output files kept in a temporary folder, and opens a
 * process descriptor for waiting. Running reaps the child with a non-blocking waitpid and records
 * how it ended through Reap. Wait and WaitForOutput poll the process descriptor, and an inotify
 * watch on the output file, until a deadline. The destructor kills and reaps any child still
 * running.
 */
#include "testing/AsyncChild.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <thread>

extern char** environ;

namespace vora::testing {

// Setting changes come first, in the order given, counting only the last change of each name. Then
// come the inherited entries whose names no change mentions. Example: changes {"A=1", "B", "A=2"}
// over an inherited A=0, B=5, C=7 give {"A=2", "C=7"}.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& changes) {
    auto nameOf = [](std::string_view e) { return e.substr(0, e.find('=')); };
    // A later change of a name wins over an earlier one.
    auto lastChange = [&](std::string_view name) -> const std::string* {
        const std::string* last = nullptr;
        for (const std::string& given : changes) {
            if (nameOf(given) == name) {
                last = &given;
            }
        }
        return last;
    };
    std::vector<std::string> result;
    for (const std::string& given : changes) {
        // A bare name that is its name's last change adds nothing, so that variable is left out.
        if (lastChange(nameOf(given)) == &given && given.find('=') != std::string::npos) {
            result.push_back(given);
        }
    }
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string_view entry(*e);
        if (lastChange(nameOf(entry)) == nullptr) {
            result.emplace_back(entry);
        }
    }
    return result;
}

AsyncChild::AsyncChild(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                       const std::filesystem::path& workingDirectory,
                       const std::filesystem::path& standardOutput) {
    std::vector<std::string> environment = ChildEnvironment(env);
    std::vector<char*> args;
    std::vector<char*> envp;
    // The strings are copied so that `data()` gives the `char*` posix_spawn takes, and stays valid
    // through the call.
    std::vector<std::string> argvCopy = argv;
    for (std::string& a : argvCopy) {
        args.push_back(a.data());
    }
    args.push_back(nullptr);
    for (std::string& e : environment) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    // An empty argv starts nothing: `pid_` stays -1, so Started is false.
    if (argvCopy.empty()) {
        return;
    }
    const std::string out =
        standardOutput.empty() ? streams_.File("stdout") : standardOutput.string();
    const std::string err = streams_.File("stderr");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input is /dev/null, so the child never reads the test's input. Both output files
    // are truncated, so one child's output never mixes with earlier text.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (!workingDirectory.empty()) {
        // The child runs in the given folder; the empty default keeps this process's folder.
        posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());
    }
    // A program meets the file-size limit as a user's shell starts it: with SIGXFSZ at its
    // default, never ignored because a test of this process ignores it (FileSizeLimit).
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGXFSZ);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    // args[0] is used as the path itself, with no PATH search. When spawning fails, `pid_` stays
    // -1. When pidfd_open fails, `pidFd_` is -1 and Wait falls back to sleeping.
    if (posix_spawn(&pid, args[0], &actions, &attributes, args.data(), envp.data()) == 0) {
        pid_ = pid;
        pidFd_ = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
}

AsyncChild::~AsyncChild() {
    // A blocking waitpid after SIGKILL ensures the child is reaped and not left behind as a
    // zombie.
    if (Started() && !ended_) {
        Kill(SIGKILL);
        int status = 0;
        if (waitpid(pid_, &status, 0) == pid_) {
            Reap(status);
        }
    }
    if (pidFd_ >= 0) {
        close(pidFd_);
    }
}

void AsyncChild::Reap(int status) {
    ended_ = true;
    // The exit code is kept only for a normal exit, and the signal only for a death by signal, so
    // a killed child reports -1 and its signal.
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    termSignal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

bool AsyncChild::Running() {
    if (!Started() || ended_) {
        return false;
    }
    int status = 0;
    // WNOHANG never blocks. Once Reap has run, `ended_` stops any further waitpid on a pid the
    // system may have reused.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        Reap(status);
    }
    return !ended_;
}

bool AsyncChild::Wait(std::chrono::milliseconds timeout) {
    if (!Started()) {
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (Running()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        if (pidFd_ >= 0) {
            pollfd p{pidFd_, POLLIN, 0};
            // The process descriptor becomes readable when the child ends. The poll is capped by
            // the time left, and its result is ignored because Running checks again.
            poll(&p, 1, static_cast<int>(left.count()));
        } else {
            // No process descriptors on this kernel: look again shortly.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    return ended_;
}

bool AsyncChild::WaitForOutput(const std::string& text, std::chrono::milliseconds timeout) {
    const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (watch >= 0) {
        // Watching the kept stdout file wakes the loop on each write. When the file was replaced
        // by `standardOutput`, the watch cannot be added and only the timed poll remains.
        inotify_add_watch(watch, streams_.File("stdout").c_str(), IN_MODIFY);
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    bool found = false;
    for (;;) {
        found = Output().find(text) != std::string::npos;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (found || left.count() <= 0 || !Running()) {
            break;
        }
        // Woken by a write to the file or the child's end; a short cap in case neither
        // can be watched.
        pollfd watched[2] = {{watch, POLLIN, 0}, {pidFd_, POLLIN, 0}};
        // poll skips a negative descriptor, so when either watch is missing, the 200 ms cap still
        // bounds each round.
        poll(watched, 2, static_cast<int>(std::min<long long>(left.count(), 200)));
        char events[4096];
        // The events are drained so the next poll blocks until a new write.
        while (watch >= 0 && read(watch, events, sizeof events) > 0) {
        }
    }
    // A last read catches text the child wrote just before it ended.
    found = found || Output().find(text) != std::string::npos;
    if (watch >= 0) {
        close(watch);
    }
    return found;
}

void AsyncChild::Kill(int signal) {
    // A child that was already reaped is never signalled, so a reused pid is not hit.
    if (Started() && !ended_) {
        kill(pid_, signal);
    }
}

std::string AsyncChild::Output() const {
    return streams_.Read("stdout");
}

std::string AsyncChild::Errors() const {
    return streams_.Read("stderr");
}

}  // namespace vora::testing
