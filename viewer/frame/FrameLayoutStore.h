#pragma once
// Where the frame keeps its window placement and toolbar layout: values under the viewer's
// key of the current user's registry. The toolbar values are written for the record but
// never read back.
#include <optional>

#include "platform/base/WinTypes.h"
#include "viewer/frame/FramePlacement.h"
#include "viewer/frame/ToolbarBands.h"

class FrameLayoutStore {
  public:
    static constexpr const char* kKeyPath = "Software\\Tavrolin Vidavov\\VORA viewer";

    // The placement and the bands, written together in one registry transaction (creating
    // the key when missing). The registry's code when nothing could be written.
    static DWORD Save(const FramePlacement& placement, const ToolbarBands& bands);
    // The stored placement when it passes FramePlacement::Decode's checks.
    static std::optional<FramePlacement> LoadPlacement();
};
