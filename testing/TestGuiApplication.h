#pragma once
// The application object of a test process that paints into images with fonts but shows no
// widgets: created at the first call unless one exists, and kept for the whole process, as
// Qt's own exit handlers must run while it exists.
#include <QGuiApplication>

namespace vora::testing {

inline void EnsureTestGuiApplication() {
    static int argc = 1;
    static char name[] = "vora-raster-test";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance())
        new QGuiApplication(argc, argv);
}

}  // namespace vora::testing
