#pragma once
// The application object of a test process that shows widgets: created at the first call,
// kept for the whole process, as Qt's own exit handlers must run while it exists.
#include <QApplication>

namespace vora::testing {

inline void EnsureTestApplication() {
    static int argc = 1;
    static char name[] = "vora-widget-test";
    static char* argv[] = {name, nullptr};
    static QApplication* application = new QApplication(argc, argv);
    (void)application;
}

}  // namespace vora::testing
