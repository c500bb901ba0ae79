// vora-snapshot RECORDING OUT.png [--width W] [--height H] [--offset MS] [--scale CM_PER_MIN]
//               [--tab events|info|ecg]
// Shows the recording in the viewer's recording window on Qt's offscreen platform (unless
// another is asked for) and saves a picture of the whole window.
#include <QApplication>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/posix/FileSizeSignal.h"
#include "platform/posix/StandardOutput.h"
#include "tools/vora-snapshot/Snapshot.h"

namespace {

constexpr char kUsage[] =
    "usage: vora-snapshot RECORDING OUT.png [--width W] [--height H] [--offset MS]\n"
    "                     [--scale CM_PER_MIN] [--tab events|info|ecg]\n";

}  // namespace

int main(int argc, char** argv) {
    vora::posix::CatchFileSizeSignal();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = vora::testing::ParseSnapshotArguments(args, &error);
    if (!options) {
        std::fprintf(stderr, "vora-snapshot: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    if (options->help) {
        return vora::posix::WriteStandardOutput(kUsage)
                   ? 0
                   : vora::posix::StandardOutputFailed("vora-snapshot", errno);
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
