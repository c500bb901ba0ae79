#pragma once
// A print command `lp` first in PATH for one test: it keeps its arguments and a copy of the
// printout it was handed, then waits on a FIFO until the test says with which exit code it
// ends; a code other than 0 comes with a reason on standard error. A queue that hangs is one
// the test never releases.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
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
            "read code < '" +
            dir_.File("release") +
            "' || code=75\n"
            "[ \"$code\" = 0 ] || echo \"lp: the queue refused the job ($code)\" >&2\n"
            "exit \"$code\"\n";
        dir_.Write("bin/lp", script);
        std::filesystem::permissions(dir_.Path() / "bin/lp", std::filesystem::perms::owner_all);
        env_.Set("PATH", dir_.File("bin") + ":" + std::getenv("PATH"));
    }

    // Lets the waiting command end with `code`; waits until it reads the FIFO.
    void Release(int code) const {
        const int fd = ::open(dir_.File("release").c_str(), O_WRONLY | O_CLOEXEC);
        if (fd >= 0) {
            const std::string line = std::to_string(code) + "\n";
            (void)!::write(fd, line.data(), line.size());
            ::close(fd);
        }
    }
    // The arguments of the last command, one a line.
    std::string Arguments() const { return Read("arguments"); }
    std::string Received() const { return Read("received.pdf"); }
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
