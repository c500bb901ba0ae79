// The display check with the environment a user may have: nothing set, a display that does
// not answer, a platform that does not exist, and a working one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/ui-qt/DisplayCheck.h"

namespace {

struct Case {
    const char* platform;  // nullptr: unset
    const char* display;
    const char* wayland;
    bool available;
};

void Set(const char* name, const char* value) {
    if (value == nullptr) {
        unsetenv(name);
    } else {
        setenv(name, value, 1);
    }
}

TEST(DisplayCheck, AnswersForEachSurrounding) {
    const Case cases[] = {
        {"offscreen", nullptr, nullptr, true},
        {nullptr, nullptr, nullptr, false},
        {"", "", "", false},
        {"no-such-platform", nullptr, nullptr, false},
        {nullptr, ":987", nullptr, false},  // no server there
        {"wayland", nullptr, "vora-no-such-wayland", false},
    };
    for (const Case& c : cases) {
        Set("QT_QPA_PLATFORM", c.platform);
        Set("DISPLAY", c.display);
        Set("WAYLAND_DISPLAY", c.wayland);
        EXPECT_EQ(DisplayAvailable(), c.available)
            << (c.platform ? c.platform : "-") << ' ' << (c.display ? c.display : "-") << ' '
            << (c.wayland ? c.wayland : "-");
    }
    Set("QT_QPA_PLATFORM", "offscreen");
}

}  // namespace
