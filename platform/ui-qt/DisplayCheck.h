#pragma once
// Whether a Qt application can open its windows here. Creating the application object
// where it cannot (no display named, a display that does not answer, an unusable
// QT_QPA_PLATFORM) aborts the process, so a program asks first and reports the missing
// display in its own words.
#include <chrono>

// False at once when neither QT_QPA_PLATFORM, DISPLAY nor WAYLAND_DISPLAY names anything.
// Otherwise a child process opens the platform and ends; its failure, or its not ending
// within `timeout`, means no display. True while an application object exists.
bool DisplayAvailable(std::chrono::milliseconds timeout = std::chrono::seconds(15));
