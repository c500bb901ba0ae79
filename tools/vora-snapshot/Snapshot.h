#pragma once
// A picture of a recording as the viewer shows it: the viewer's recording window (which
// hosts the display's composite view and loads through it), grabbed instead of shown. It
// reads the stored view settings as the viewer does.
#include <optional>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

namespace vora::testing {

struct SnapshotOptions {
    std::string recording;
    std::string output;  // a PNG file
    int width = 1280;
    int height = 800;
    LONG offset = 300000;       // ms at the main plot's right edge, as the viewer sets it
    std::optional<LONG> scale;  // paper speed, cm per minute; the settings' default otherwise
    int tab = 0;                // 0 events, 1 info, 2 ecg
    bool help = false;          // --help: show the usage, nothing else
};

// The options of a command line (without the program name); nothing, with *error set, for a
// command line that is not understood. A name that begins with "-" is taken for an option,
// never for a file.
std::optional<SnapshotOptions> ParseSnapshotArguments(const std::vector<std::string>& args,
                                                      std::string* error);

// Needs a QApplication. False, with *error set, when the view cannot be made, the file
// cannot be loaded or the picture cannot be written.
bool TakeSnapshot(const SnapshotOptions& options, std::string* error);

}  // namespace vora::testing
