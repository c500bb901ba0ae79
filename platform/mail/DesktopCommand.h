#pragma once
// A command of the desktop (xdg-email, xdg-open), found in PATH and run beside the caller
// with an argument vector: every text stays one argument, whatever it holds. The command is
// left to end by itself, even after the caller has gone: what it started (a mail client's
// compose window) may still be in use. What it writes to standard output goes to ours; of
// what it writes to standard error its last lines are kept to say why it failed.
#include <functional>
#include <string>
#include <vector>

namespace vora::desktop {

// Called once on the caller's thread when the command has ended, or at once when it cannot be
// started: empty when it ended normally with exit code 0, else why not, in lines ("The
// command xdg-open failed with exit code 3.", then the last lines it wrote to standard error).
using CommandDone = std::function<void(const std::string& failure)>;

void RunDesktopCommand(const std::string& program, const std::vector<std::string>& arguments,
                       CommandDone done);

}  // namespace vora::desktop
