/*
 * Runs a program to its end through AsyncChild. On a timeout it kills the child with SIGKILL and
 * waits again before collecting both output files. Standard error is echoed to this process's own.
 */
#include "testing/ChildProcess.h"

#include <signal.h>

#include <iostream>

#include "testing/AsyncChild.h"

namespace vora::testing {

ChildResult RunChild(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                     int timeoutSeconds) {
    ChildResult result;
    AsyncChild child(argv, env);
    if (!child.Started()) {
        return result;
    }
    if (child.Wait(std::chrono::seconds(timeoutSeconds))) {
        result.exitCode = child.ExitCode();
    } else {
        // On a timeout, exitCode stays -1 even when the child ends after the kill.
        result.timedOut = true;
        child.Kill(SIGKILL);
        child.Wait(std::chrono::seconds(60));
    }
    result.output = child.Output();
    result.error = child.Errors();
    // What the child said on standard error (a sanitizer's report, say) stays visible.
    std::cerr << result.error;
    return result;
}

}  // namespace vora::testing
