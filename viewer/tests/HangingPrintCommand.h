#pragma once
// A print command `lp` first in PATH for one test: it keeps its arguments and a copy of the
// printout it was handed, then waits on a FIFO until the test says with which exit code it
// ends, as a slow queue would. With 0 the queue takes the printout then (a second copy);
// another code comes with a reason on standard error, after as many lines of error output as
// the test asks for. A queue that hangs is one the test never releases.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "testing/ScopedEnvironment.h"
#include "testing/TempDir.h"

class HangingPrintCommand {
  public:
    HangingPrintCommand() {
        std::filesystem::create_directory(dir_.Path() / "bin");
        ::mkfifo(dir_.File("release").c_str(), 0600);
        const std::string script =
            "#!/bin/sh\n"
            "echo $$ > '" +
            dir_.File("lp.pid") +
            "'\n"
            "printf '%s\\n' \"$@\" > '" +
            dir_.File("arguments") +
            "'\n"
            "for last; do :; done\n"
            "cp -- \"$last\" '" +
            dir_.File("received.pdf") +
            "'\n"
            "read code lines < '" +
            dir_.File("release") +
            "' || code=75\n"
            "if [ \"$code\" = 0 ]; then cp -- \"$last\" '" +
            dir_.File("queued.pdf") +
            "' || exit 66; fi\n"
            "[ \"${lines:-0}\" = 0 ] || seq -f 'lp: error line %g' \"$lines\" >&2\n"
            "[ \"$code\" = 0 ] || echo \"lp: the queue refused the job ($code)\" >&2\n"
            "exit \"$code\"\n";
        dir_.Write("bin/lp", script);
        std::filesystem::permissions(dir_.Path() / "bin/lp", std::filesystem::perms::owner_all);
        env_.Set("PATH", dir_.File("bin") + ":" + std::getenv("PATH"));
    }

    // Lets the waiting command end with `code`, after `errorLines` lines of error output;
    // false when no command came to read the FIFO within a minute.
    bool Release(int code, int errorLines = 0) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        int fd = -1;
        // Without a reader the open fails at once (ENXIO) instead of waiting for one.
        while ((fd = ::open(dir_.File("release").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0 &&
               errno == ENXIO && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (fd < 0) {
            return false;
        }
        const std::string line = std::to_string(code) + " " + std::to_string(errorLines) + "\n";
        const bool written = ::write(fd, line.data(), line.size()) == ssize_t(line.size());
        ::close(fd);
        return written;
    }
    // The arguments of the last command, one a line.
    std::string Arguments() const { return Read("arguments"); }
    std::string Received() const { return Read("received.pdf"); }
    // What the queue took once the command was released with 0; empty before.
    std::string Queued() const { return Read("queued.pdf"); }
    // The printout's private folder as the command got it; empty before it ran.
    std::filesystem::path SpoolFolder() const {
        const std::string arguments = Arguments();
        const size_t end = arguments.find_last_not_of('\n');
        if (end == std::string::npos) {
            return {};
        }
        const size_t start = arguments.find_last_of('\n', end);
        return std::filesystem::path(arguments.substr(start + 1, end - start)).parent_path();
    }
    // True while the last command started is a process (a zombie counts: not yet reaped).
    bool CommandExists() const {
        const std::string pid = Read("lp.pid");
        return !pid.empty() && (::kill(std::atoi(pid.c_str()), 0) == 0 || errno != ESRCH);
    }

  private:
    std::string Read(const std::string& name) const {
        return std::filesystem::exists(dir_.File(name)) ? dir_.Read(name) : std::string();
    }

    vora::testing::TempDir dir_{"vora-lp"};
    vora::testing::ScopedEnvironment env_;
};
