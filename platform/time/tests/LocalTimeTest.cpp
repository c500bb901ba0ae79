/*
 * Checks where the UTC offset comes from and how the FILETIME shifts use it. The setter is tested
 * in this process and cleared after each fixture test. The environment variable is read only once
 * per process, so those cases rerun this program as a child with its own environment and check the
 * child's exit status.
 */
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/time/FileTime.h"
#include "platform/time/LocalTime.h"
#include "testing/ScopedEnvironment.h"

extern char** environ;

using namespace vora::datetime;

namespace {

constexpr uint64_t kMinute = 60 * kTicksPerSecond;

// Runs this test program again with one filter and extra environment; its exit status.
int RunSelf(const std::string& filter, const std::vector<std::string>& extraEnv) {
    // Extra entries go first, and any inherited VORA_UTC_OFFSET_MINUTES is dropped, so the child
    // sees only the value the test gives.
    std::vector<std::string> env(extraEnv);
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind(std::string(kUtcOffsetVariable) + "=", 0) != 0)
            env.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = "/proc/self/exe", arg = "--gtest_filter=" + filter;
    char* argv[] = {self.data(), arg.data(), nullptr};
    pid_t pid;
    if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    // gtest exits with 0 when every selected test passes; -1 stands for a failed spawn or an
    // abnormal end.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class LocalTime : public ::testing::Test {
  protected:
    void TearDown() override { SetUtcOffsetOverride(std::nullopt); }
};

}  // namespace

TEST_F(LocalTime, ShiftsByThePinnedOffsetBothWays) {
    for (int32_t offset : {60, -300, 0, 345, -1439}) {
        SetUtcOffsetOverride(offset);
        EXPECT_EQ(CurrentUtcOffsetMinutes(), offset);
        const FILETIME utc = FileTimeFromTicks(132223104000000000ull);
        FILETIME local, back;
        ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local));
        // The unsigned difference is cast to int64_t so that negative offsets compare as negative.
        EXPECT_EQ(int64_t(FileTimeToTicks(local) - FileTimeToTicks(utc)),
                  offset * int64_t(kMinute));
        ASSERT_TRUE(LocalFileTimeToFileTime(&local, &back));
        EXPECT_EQ(FileTimeToTicks(back), FileTimeToTicks(utc));
    }
}

TEST_F(LocalTime, RefusesShiftsOutOfTheFileTimeRange) {
    FILETIME out = FileTimeFromTicks(7);
    SetUtcOffsetOverride(60);
    // At +60 minutes, early would fall below zero going back to UTC, and late would pass 2^63-1
    // going forward; invalid is refused before any shift.
    const FILETIME early = FileTimeFromTicks(59 * kMinute);
    const FILETIME late = FileTimeFromTicks((1ull << 63) - 30 * kMinute);
    const FILETIME invalid = FileTimeFromTicks(1ull << 63);
    EXPECT_FALSE(LocalFileTimeToFileTime(&early, &out));
    EXPECT_FALSE(FileTimeToLocalFileTime(&late, &out));
    EXPECT_FALSE(FileTimeToLocalFileTime(&invalid, &out));
    EXPECT_FALSE(FileTimeToLocalFileTime(&early, nullptr));
    EXPECT_EQ(FileTimeToTicks(out), 7u);
}

TEST_F(LocalTime, FollowsTheSystemZoneNowWhenNothingIsPinned) {
    // A set variable is cached and outranks the zone, so the zone cannot be observed here.
    if (std::getenv(kUtcOffsetVariable))
        GTEST_SKIP() << "pinned by the environment";
    vora::testing::ScopedEnvironment env;
    // POSIX TZ counts west as positive, so -5:30 is five and a half hours east: 330 minutes.
    env.Set("TZ", "<+0530>-5:30");
    EXPECT_EQ(CurrentUtcOffsetMinutes(), 330);
    env.Set("TZ", "UTC0");
    EXPECT_EQ(CurrentUtcOffsetMinutes(), 0);
    SetUtcOffsetOverride(-60);  // the setter wins over the zone
    EXPECT_EQ(CurrentUtcOffsetMinutes(), -60);
}

// Runs only in a child started by the test below, with the variable set.
TEST(LocalTimeChild, ReportsThePinnedOffset) {
    const char* expected = std::getenv("EXPECTED_OFFSET");
    if (!expected)
        GTEST_SKIP() << "runs only as a child process";
    EXPECT_EQ(CurrentUtcOffsetMinutes(), std::atoi(expected));
}

TEST(LocalTimeEnvironment, PinsChildProcessesAndIgnoresBadValues) {
    // The variable must win over TZ=UTC0 in the child.
    EXPECT_EQ(RunSelf("LocalTimeChild.*",
                      {"VORA_UTC_OFFSET_MINUTES=-330", "TZ=UTC0", "EXPECTED_OFFSET=-330"}),
              0);
    // A value that is not a whole number of minutes in range is ignored: the zone holds.
    for (const char* bad : {"90x", "", "1440", "-2000", "1.5"}) {
        // Trailing text, an empty value, 1440 and -2000 out of range, and a fraction each leave
        // the child on TZ <+02>-2, which is 120 minutes east.
        EXPECT_EQ(RunSelf("LocalTimeChild.*", {std::string("VORA_UTC_OFFSET_MINUTES=") + bad,
                                               "TZ=<+02>-2", "EXPECTED_OFFSET=120"}),
                  0)
            << bad;
    }
}
