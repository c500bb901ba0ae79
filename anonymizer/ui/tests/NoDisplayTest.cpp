// The directory mode started where no window can open: the program says so itself and
// exits 2, never aborting inside the toolkit.
#include <gtest/gtest.h>

#include <filesystem>

#include "testing/AsyncChild.h"
#include "testing/TempDir.h"

namespace {

using vora::testing::AsyncChild;

// The three display variables as each case below begins; the cases vary one entry at a time.
const std::vector<std::string> kNoDisplay = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"};

TEST(NoDisplay, TheDirectoryModeRefusesWithItsOwnMessage) {
    // Four surroundings: no display settings, an unknown Qt platform, an X display setting, and a
    // Wayland socket name, none of which leads to a usable display.
    const std::vector<std::vector<std::string>> surroundings = {
        kNoDisplay,
        {"QT_QPA_PLATFORM=no-such-platform", "DISPLAY", "WAYLAND_DISPLAY"},
        {"QT_QPA_PLATFORM", "DISPLAY=:987", "WAYLAND_DISPLAY"},
        {"QT_QPA_PLATFORM=wayland", "DISPLAY", "WAYLAND_DISPLAY=vora-no-such-wayland"},
    };
    for (const std::vector<std::string>& env : surroundings) {
        AsyncChild program({VORANONYMIZER_PATH}, env);
        ASSERT_TRUE(program.Wait(std::chrono::seconds(60))) << env[0] << ' ' << env[1];
        // A terminating signal of 0 means the program exited by itself instead of aborting inside
        // the toolkit.
        EXPECT_EQ(program.TermSignal(), 0) << env[0] << ' ' << env[1];
        EXPECT_EQ(program.ExitCode(), 2) << env[0] << ' ' << env[1];
        EXPECT_EQ(program.Errors(),
                  "The directory dialog needs a display; use /noui to anonymize one file.\n")
            << env[0] << ' ' << env[1];
        EXPECT_EQ(program.Output(), "");
    }
}

// The dialog and the toolkit come in with the module the directory mode loads, and only then.
TEST(NoDisplay, TheDirectoryModeLoadsTheDialogModule) {
    std::vector<std::string> env = kNoDisplay;
    // The dynamic loader then logs each file it loads to the error stream, in load order.
    env.push_back("LD_DEBUG=files");
    AsyncChild program({VORANONYMIZER_PATH}, env);
    ASSERT_TRUE(program.Wait(std::chrono::seconds(60)));
    EXPECT_EQ(program.ExitCode(), 2);
    const std::string errors = program.Errors();
    const size_t module = errors.find("/VorAnonDialog.so");
    ASSERT_NE(module, std::string::npos) << errors;
    EXPECT_NE(errors.find("file=libQt6Widgets", module), std::string::npos) << errors;
    // The first "libQt" in the log must be the first one after the module, so no Qt library is
    // loaded before the dialog module.
    EXPECT_EQ(errors.find("libQt"), errors.find("libQt", module)) << "Qt before the module";
}

// A program whose lib folder lacks the module says why the dialog cannot start.
TEST(NoDisplay, AMissingDialogModuleIsSaid) {
    vora::testing::TempDir prefix("vora-anon-prefix");
    std::filesystem::create_directory(prefix.Path() / "bin");
    // The canonical prefix makes the expected module path match the path the program reports.
    const std::filesystem::path root = std::filesystem::canonical(prefix.Path());
    const std::filesystem::path copy = root / "bin" / "voranonymizer";
    std::filesystem::copy_file(VORANONYMIZER_PATH, copy);

    AsyncChild program({copy.string()}, kNoDisplay);
    ASSERT_TRUE(program.Wait(std::chrono::seconds(60)));
    EXPECT_EQ(program.ExitCode(), 2);
    // rfind at position 0 checks only the start of the message; the loader's own reason follows
    // and is not compared.
    EXPECT_EQ(program.Errors().rfind("The directory dialog cannot be started. The module \"" +
                                         (root / "lib" / "VorAnonDialog.so").string() +
                                         "\" cannot be loaded: ",
                                     0),
              0u)
        << program.Errors();
    EXPECT_EQ(program.Output(), "");
}

}  // namespace
