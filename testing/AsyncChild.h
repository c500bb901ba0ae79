#pragma once
// A program of the build run as a child process that the test goes on beside: start it,
// wait for it with a time limit, kill it. Its standard output and standard error are kept
// in files, so a chatty child never blocks on a full pipe. The child gets this process's
// environment changed by `env`: "NAME=value" sets a variable, a bare "NAME" removes it; of
// two changes of one name the later wins. It starts with SIGXFSZ at its default.
//
//     AsyncChild viewer({VIEWER_PATH, "a.vor"}, {"VORA_REGISTRY_DIR=" + dir});
//     ASSERT_TRUE(viewer.Wait(std::chrono::seconds(30)));
//     EXPECT_EQ(viewer.ExitCode(), 0) << viewer.Errors();
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "testing/TempDir.h"

namespace vora::testing {

// The environment of this process with `changes` applied, as "NAME=value" entries.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& changes);

class AsyncChild {
  public:
    // `standardOutput`, when given, is opened for the child's standard output in place of
    // the kept file (Output() is then empty): /dev/full, say.
    AsyncChild(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
               const std::filesystem::path& workingDirectory = {},
               const std::filesystem::path& standardOutput = {});
    // A child still running is killed and reaped.
    ~AsyncChild();
    AsyncChild(const AsyncChild&) = delete;
    AsyncChild& operator=(const AsyncChild&) = delete;

    bool Started() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }
    // True once the child has ended (at once when it ended earlier); false when it is still
    // running after `timeout`.
    bool Wait(std::chrono::milliseconds timeout);
    bool Running();
    void Kill(int signal);
    // True once the child's standard output holds `text`; false when it has not within
    // `timeout`, or the child ended without writing it.
    bool WaitForOutput(const std::string& text, std::chrono::milliseconds timeout);

    // The exit code, or -1 when the child was ended by a signal or has not ended.
    int ExitCode() const { return exitCode_; }
    // The signal that ended the child, or 0.
    int TermSignal() const { return termSignal_; }
    std::string Output() const;
    std::string Errors() const;

  private:
    void Reap(int status);

    TempDir streams_{"vora-child"};
    pid_t pid_ = -1;
    int pidFd_ = -1;
    bool ended_ = false;
    int exitCode_ = -1;
    int termSignal_ = 0;
};

}  // namespace vora::testing
