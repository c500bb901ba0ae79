/*
 * Tests RTSTask through LambdaTask, whose body each test supplies. The tests cover an escaping
 * exception reported as S042 with exit code 1, the description chosen for each exception type, the
 * exit code of a normal run, a stop that wakes at once, and S038 for a thread that ignores the
 * stop. Checks of the catalogue's printed lines run in a forked process, because each entry prints
 * only once per process.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <thread>
#include <typeinfo>

#include "anonymizer/MessageCatalogue.h"
#include "anonymizer/mt/ExceptionDescription.h"
#include "anonymizer/mt/MTExceptions.h"
#include "anonymizer/mt/RTSTask.h"
#include "anonymizer/mt/tests/FreshProcess.h"

namespace {

using namespace std::chrono_literals;

// A task whose body is given by the test; it stops itself in its destructor as every
// derived task must.
class LambdaTask : public RTSTask {
  public:
    LambdaTask(std::string name, std::function<int(std::stop_token)> body,
               std::chrono::milliseconds pollPeriod = kPollPeriod)
        : RTSTask(pollPeriod), body_(std::move(body)) {
        // The name is set before StartThread, because Execute copies it when the thread starts.
        SetName(std::move(name));
        StartThread();
    }
    // Stops before body_ is destroyed, since the base destructor would run too late.
    ~LambdaTask() override { StopThread(); }
    // Works on copies: a thread given up on may outlive the task.
    int Run() override {
        const auto body = body_;
        return body(StopToken());
    }

    uint32_t WaitForExitCode() const {
        // The wait's result is ignored: a thread still running after 10 s shows as the exit code
        // kStillActive.
        Thread()->WaitForExit(10s);
        return Thread()->GetExitCode();
    }

  private:
    std::function<int(std::stop_token)> body_;
};

TEST(RTSTask, AnExceptionEscapingRunIsReportedOnceAsS042AndEndsTheThreadWithOne) {
    struct Case {
        std::string name;
        std::function<void()> raise;
        std::string line;
    };
    // out_of_range is one of the specific kinds and carries no text, while runtime_error carries
    // "x". A thrown int is no std::exception, and an empty name drops the " in thread: " suffix.
    const Case cases[] = {
        {"VorAnonTask", [] { throw std::out_of_range("index"); },
         "Error: S042 out_of_range in thread: VorAnonTask\n"},
        {"VorAnonTask", [] { throw std::runtime_error("x"); },
         "Error: S042 runtime_error(x) in thread: VorAnonTask\n"},
        {"VorAnonTask", [] { throw 7; }, "Error: S042 unknown_exception in thread: VorAnonTask\n"},
        {"", [] { throw std::runtime_error("x"); }, "Error: S042 runtime_error(x)\n"},
    };
    for (const Case& c : cases) {
        const std::string printed = StdoutOfFreshProcess([&c] {
            for (int run = 0; run < 2; ++run) {  // the second report prints nothing
                LambdaTask task(c.name, [&c](std::stop_token) {
                    c.raise();
                    return 0;
                });
                if (task.WaitForExitCode() != 1) {
                    // Any extra line makes the comparison with c.line fail.
                    std::printf("exit code was not 1\n");
                }
            }
        });
        EXPECT_EQ(printed, c.line) << c.name;
    }
}

TEST(RTSTask, DescriptionsFollowTheFirstMatchingKind) {
    struct Case {
        std::exception_ptr error;
        const char* description;
    };
    // range_error is caught before runtime_error, so it shows no text; MTException's error number
    // 11 does not appear in the description.
    const Case cases[] = {
        {std::make_exception_ptr(std::bad_alloc()), "bad_alloc"},
        {std::make_exception_ptr(std::bad_cast()), "bad_cast"},
        {std::make_exception_ptr(std::range_error("r")), "range_error"},
        {std::make_exception_ptr(std::length_error("l")), "length_error"},
        {std::make_exception_ptr(std::logic_error("why")), "logic_error(why)"},
        {std::make_exception_ptr(DivByZeroException("d")), "DivByZeroException(d)"},
        {std::make_exception_ptr(GeneralProtectionFault("g")), "GeneralProtectionFault(g)"},
        {std::make_exception_ptr(MTException("m", 11)), "MTException(m)"},
        {std::make_exception_ptr(std::bad_function_call()), "std::exception(bad_function_call)"},
        {std::make_exception_ptr(3.5), "unknown_exception"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DescribeException(c.error), c.description);
    }
}

TEST(RTSTask, RunsResultIsTheExitCodeAndAnEndedThreadIsDestroyedAtOnce) {
    LambdaTask task("t", [](std::stop_token) { return 5; });
    // The thread has ended by now, so the destructor's StopThread finds an exit code other than
    // kStillActive and skips polling.
    EXPECT_EQ(task.WaitForExitCode(), 5u);
    EXPECT_EQ(task.Name(), "t");
}

TEST(RTSTask, DestructionAsksTheTaskToStopAndWaitsForIt) {
    // A poll period far longer than any stop takes, however loaded the machine: a
    // destruction that slept it out instead of waking when the thread ended shows.
    constexpr std::chrono::milliseconds kLongPoll = 60s;
    std::atomic<bool> sawStop = false;
    const auto started = std::chrono::steady_clock::now();
    {
        // The body loops until the destructor's StopThread requests a stop.
        LambdaTask task(
            "t",
            [&sawStop](std::stop_token stop) {
                while (!stop.stop_requested()) {
                    std::this_thread::sleep_for(1ms);
                }
                sawStop = true;
                return 0;
            },
            kLongPoll);
    }
    EXPECT_TRUE(sawStop);
    // Taking less than one 60 s poll period shows that WaitForExit woke when the thread ended.
    EXPECT_LT(std::chrono::steady_clock::now() - started, kLongPoll);
}

TEST(RTSTask, AThreadThatIgnoresTheStopIsReportedAsS038AndLeftRunning) {
    const std::string printed = StdoutOfFreshProcess([] {
        // Shared pointers keep the flags alive for a thread that outlives the task.
        auto running = std::make_shared<std::atomic<bool>>(false);
        auto release = std::make_shared<std::atomic<bool>>(false);
        auto ended = std::make_shared<std::atomic<bool>>(false);
        {
            // With 2 ms polls, StopThread gives up after about 11 × 2 = 22 ms, prints S038 with an
            // empty message, and the thread is detached.
            LambdaTask task(
                "stubborn",
                [running, release, ended](std::stop_token) {
                    *running = true;
                    while (!*release) {
                        std::this_thread::sleep_for(1ms);
                    }
                    *ended = true;
                    return 0;
                },
                2ms);
            // The thread must be in its body before the task goes: a thread the scheduler
            // has not run yet would otherwise meet a task already destroyed.
            const auto deadline = std::chrono::steady_clock::now() + 60s;
            while (!*running && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(1ms);
            }
            if (!*running) {
                std::printf("the thread never ran\n");
                std::fflush(stdout);
                // Ends the child normally with a different line, so the comparison fails instead
                // of the test waiting.
                _exit(0);
            }
        }
        std::printf("destroyed, thread %s\n", *ended ? "ended" : "running");
        *release = true;
        // The released thread finishes before the child exits.
        while (!*ended) {
            std::this_thread::sleep_for(1ms);
        }
    });
    EXPECT_EQ(printed, "Error: S038 \ndestroyed, thread running\n");
}

}  // namespace
