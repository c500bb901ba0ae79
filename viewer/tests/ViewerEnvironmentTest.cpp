// The viewer's environment variables as the start reads them: each one's default, and a
// value that does not fit its meaning taken as the default.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "testing/ScopedEnvironment.h"
#include "viewer/ViewerEnvironment.h"

namespace {

using std::chrono::milliseconds;

// Every variable the reader looks at is cleared before each read, so values from the environment
// running the tests, such as a real TMPDIR or DISPLAY, cannot change the results.
constexpr const char* kVariables[] = {"VORA_VIEWER_PICTURE",
                                      "VORA_VIEWER_HANDOVER_TIMEOUT_MS",
                                      "VORA_VIEWER_LISTEN_DELAY_MS",
                                      "VORA_VIEWER_TRACE",
                                      "XDG_RUNTIME_DIR",
                                      "TMPDIR",
                                      "WAYLAND_DISPLAY",
                                      "DISPLAY"};

// Reads the environment with only `set` set among the viewer's variables (nullptr: unset).
ViewerEnvironment ReadWith(std::initializer_list<std::pair<const char*, const char*>> set) {
    // The returned value is read before env is destroyed at the end of the function, so the
    // variables set here are the ones seen.
    vora::testing::ScopedEnvironment env;
    for (const char* name : kVariables) {
        env.Unset(name);
    }
    // Set after the clearing loop, so a listed variable given here replaces its cleared state.
    for (const auto& [name, value] : set) {
        env.Set(name, value);
    }
    return ReadViewerEnvironment();
}

TEST(ViewerEnvironment, NothingSetIsANormalStartWithTheDefaults) {
    const ViewerEnvironment e = ReadWith({});
    EXPECT_EQ(e.picture, std::nullopt);
    EXPECT_EQ(e.handOverAnswerTimeout, milliseconds(5000));
    EXPECT_EQ(e.listenDelay, std::nullopt);
    EXPECT_FALSE(e.trace);
    // With TMPDIR unset, the spool folder falls back to /tmp, while the session's folders and
    // display stay empty.
    EXPECT_EQ(e.spoolFolder, "/tmp");
    EXPECT_EQ(e.session.runtimeFolder, "");
    EXPECT_EQ(e.session.temporaryFolder, "");
    EXPECT_EQ(e.session.display, "");
}

// Only a number above zero is kept; zero, negative numbers, non-numbers and the empty string all
// give the 5000 ms default, while 250 stays 250.
TEST(ViewerEnvironment, TheAnswerTimeIsAPositiveNumberOrFiveSeconds) {
    const struct {
        const char* text;
        long long expected;
    } cases[] = {{"250", 250}, {"0", 5000}, {"-3", 5000}, {"soon", 5000}, {"", 5000}};
    for (const auto& c : cases) {
        EXPECT_EQ(ReadWith({{"VORA_VIEWER_HANDOVER_TIMEOUT_MS", c.text}}).handOverAnswerTimeout,
                  milliseconds(c.expected))
            << c.text;
    }
}

TEST(ViewerEnvironment, SetIsEnoughForTheTestAids) {
    // The trace is switched on by the variable being present, even with an empty value.
    EXPECT_TRUE(ReadWith({{"VORA_VIEWER_TRACE", ""}}).trace);
    EXPECT_EQ(ReadWith({{"VORA_VIEWER_LISTEN_DELAY_MS", "1500"}}).listenDelay, milliseconds(1500));
    // An unreadable delay is still a delay, of 0 ms, and not the nullopt of an unset variable.
    EXPECT_EQ(ReadWith({{"VORA_VIEWER_LISTEN_DELAY_MS", "later"}}).listenDelay, milliseconds(0));
    // An empty picture file is no picture start.
    EXPECT_EQ(ReadWith({{"VORA_VIEWER_PICTURE", ""}}).picture, std::nullopt);
    EXPECT_EQ(ReadWith({{"VORA_VIEWER_PICTURE", "/out/a.png"}}).picture, "/out/a.png");
}

TEST(ViewerEnvironment, FoldersAndDisplayOfTheSession) {
    const struct {
        const char* tmpdir;
        const char* spool;
    } cases[] = {{"/var/tmp", "/var/tmp"}, {"/var/tmp//", "/var/tmp"}, {"/", "/"}, {"", "/tmp"}};
    for (const auto& c : cases) {
        const ViewerEnvironment e = ReadWith({{"TMPDIR", c.tmpdir}});
        EXPECT_EQ(e.spoolFolder, c.spool) << c.tmpdir;
        // The single instance's folder takes the variable as it stands.
        EXPECT_EQ(e.session.temporaryFolder, c.tmpdir);
    }
    // With both display variables set, the Wayland one is taken.
    const ViewerEnvironment both = ReadWith(
        {{"XDG_RUNTIME_DIR", "/run/user/7"}, {"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":1"}});
    EXPECT_EQ(both.session.runtimeFolder, "/run/user/7");
    EXPECT_EQ(both.session.display, "wayland-0");
    // An empty WAYLAND_DISPLAY counts as unset, so DISPLAY is used.
    EXPECT_EQ(ReadWith({{"WAYLAND_DISPLAY", ""}, {"DISPLAY", ":1"}}).session.display, ":1");
}

}  // namespace
