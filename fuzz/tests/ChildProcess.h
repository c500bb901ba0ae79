#pragma once
// Runs a program of the build as a child process with extra environment (replacing
// variables of the same name), capturing its
// standard output, and kills it when it outlives a deadline (a hang is a finding).
#include <string>
#include <vector>

namespace vora::fuzz::test {

struct ChildResult {
    int exitCode = -1;  // -1 when killed or not started
    bool timedOut = false;
    std::string output;
};

ChildResult RunChild(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                     int timeoutSeconds = 60);

}  // namespace vora::fuzz::test
