// vora-snapshot RECORDING OUT.png [--width W] [--height H] [--offset MS] [--scale CM_PER_MIN]
//               [--tab events|info|ecg]
// Shows the recording in the composite view on Qt's offscreen platform (unless another is
// asked for) and saves a picture of the whole control. Test support, not part of the product.
#include <QApplication>

#include <cstdio>
#include <string>
#include <vector>

#include "testing/vora-snapshot/Snapshot.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = vora::testing::ParseSnapshotArguments(args, &error);
    if (!options) {
        std::fprintf(stderr,
                     "vora-snapshot: %s\nusage: vora-snapshot RECORDING OUT.png [--width W] "
                     "[--height H] [--offset MS] [--scale CM_PER_MIN] [--tab events|info|ecg]\n",
                     error.c_str());
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!vora::testing::TakeSnapshot(*options, &error)) {
        std::fprintf(stderr, "vora-snapshot: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
