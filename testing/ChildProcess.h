#pragma once
// Runs a program of the build as a child process, capturing its standard output, and kills
// it when it outlives a deadline (a hang is a finding). The child gets this process's
// environment changed by `env`: "NAME=value" sets a variable, a bare "NAME" removes it.
#include <string>
#include <vector>

namespace vora::testing {

struct ChildResult {
    int exitCode = -1;  // -1 when killed or not started
    bool timedOut = false;
    std::string output;
    std::string error;
};

ChildResult RunChild(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                     int timeoutSeconds = 300);

}  // namespace vora::testing
