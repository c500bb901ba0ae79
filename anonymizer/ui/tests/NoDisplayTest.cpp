// The directory mode started where no window can open: the program says so itself and
// exits 2, never aborting inside the toolkit.
#include <gtest/gtest.h>

#include "testing/AsyncChild.h"

namespace {

using vora::testing::AsyncChild;

TEST(NoDisplay, TheDirectoryModeRefusesWithItsOwnMessage) {
    const std::vector<std::vector<std::string>> surroundings = {
        {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"},
        {"QT_QPA_PLATFORM=no-such-platform", "DISPLAY", "WAYLAND_DISPLAY"},
        {"QT_QPA_PLATFORM", "DISPLAY=:987", "WAYLAND_DISPLAY"},
        {"QT_QPA_PLATFORM=wayland", "DISPLAY", "WAYLAND_DISPLAY=vora-no-such-wayland"},
    };
    for (const std::vector<std::string>& env : surroundings) {
        AsyncChild program({VORANONYMIZER_PATH}, env);
        ASSERT_TRUE(program.Wait(std::chrono::seconds(60))) << env[0] << ' ' << env[1];
        EXPECT_EQ(program.TermSignal(), 0) << env[0] << ' ' << env[1];
        EXPECT_EQ(program.ExitCode(), 2) << env[0] << ' ' << env[1];
        EXPECT_EQ(program.Errors(),
                  "The directory dialog needs a display; use /noui to anonymize one file.\n")
            << env[0] << ' ' << env[1];
        EXPECT_EQ(program.Output(), "");
    }
}

}  // namespace
