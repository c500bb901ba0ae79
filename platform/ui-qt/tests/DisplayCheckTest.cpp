// Opening the application with the environment a user may have: nothing set, a display that
// does not answer, a platform that does not exist, and a working one. Each opening runs in
// a fresh process of its own, as a refused one ends its process.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/ui-qt/DisplayCheck.h"
#include "testing/ScopedEnvironment.h"

namespace {

struct Case {
    const char* platform;  // nullptr: unset
    const char* display;
    const char* wayland;
    bool available;
};

void Set(vora::testing::ScopedEnvironment& env, const char* name, const char* value) {
    if (value == nullptr) {
        env.Unset(name);
    } else {
        env.Set(name, value);
    }
}

constexpr int kRefused = 3;
constexpr int kOpened = 0;
constexpr const char* kMessage = "no display here\n";

[[noreturn]] void OpenAndEnd() {
    int argc = 1;
    char name[] = "vora-display-check";
    char* argv[] = {name, nullptr};
    OpenApplication(argc, argv, kMessage, kRefused).reset();
    std::exit(kOpened);
}

TEST(DisplayCheck, AnswersForEachSurrounding) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    vora::testing::ScopedEnvironment env;
    const Case cases[] = {
        {"offscreen", nullptr, nullptr, true},
        {nullptr, nullptr, nullptr, false},
        {"", "", "", false},
        {"no-such-platform", nullptr, nullptr, false},
        {nullptr, ":987", nullptr, false},  // no server there
        {"wayland", nullptr, "vora-no-such-wayland", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.platform ? c.platform : "-") + ' ' +
                     (c.display ? c.display : "-") + ' ' + (c.wayland ? c.wayland : "-"));
        Set(env, "QT_QPA_PLATFORM", c.platform);
        Set(env, "DISPLAY", c.display);
        Set(env, "WAYLAND_DISPLAY", c.wayland);
        if (c.available) {
            // What the toolkit said while it opened is passed on.
            EXPECT_EXIT(OpenAndEnd(), ::testing::ExitedWithCode(kOpened),
                        ::testing::Not(::testing::HasSubstr(kMessage)));
        } else {
            EXPECT_EXIT(OpenAndEnd(), ::testing::ExitedWithCode(kRefused), ::testing::Eq(kMessage));
        }
    }
}

}  // namespace
