#pragma once
// Opening a Qt application where its windows may not open. Creating the application object
// where it cannot (no display named, a display that does not answer, an unusable
// QT_QPA_PLATFORM) ends the process inside the toolkit; a program opens its application
// here instead and reports the missing display in its own words.
#include <QApplication>
#include <memory>

// The application, built from argc and argv as QApplication would be. Where no window can
// be opened (neither QT_QPA_PLATFORM, DISPLAY nor WAYLAND_DISPLAY names anything, or the
// toolkit gives up on the platform) the process writes `message` to standard error and
// ends with `exitCode`, and nothing of the toolkit's own complaints appears. What the
// toolkit says while it opens a usable platform reaches the message handler afterwards.
std::unique_ptr<QApplication> OpenApplication(int& argc, char** argv, const char* message,
                                              int exitCode);
