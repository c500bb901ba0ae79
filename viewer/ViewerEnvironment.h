#pragma once
// The environment variables the viewer's own code reads, all read here once when the
// program starts and handed from here to the parts that use them: no other part of the
// viewer asks the environment. A value the variable does not give is its default, as the
// comments say. The libraries the viewer shares with the other programs read their own:
// the settings' folder (VORA_REGISTRY_DIR, XDG_CONFIG_HOME, HOME), the local time
// (VORA_UTC_OFFSET_MINUTES, TZ), the display check and the toolkit (QT_QPA_PLATFORM,
// DISPLAY, WAYLAND_DISPLAY), and the toolkit's temporary folder for the copies a Send makes.
#include <chrono>
#include <optional>
#include <string>

#include "viewer/instance/InstanceAddress.h"

struct ViewerEnvironment {
    // VORA_VIEWER_PICTURE, when set and not empty: the PNG file of the picture start.
    std::optional<std::string> picture;
    // XDG_RUNTIME_DIR, TMPDIR, WAYLAND_DISPLAY and DISPLAY: where the running viewer of this
    // user and session is found.
    InstanceSession session;
    // TMPDIR without its trailing slashes, "/tmp" when unset or empty: where a printout for
    // a print queue waits.
    std::string spoolFolder;
    // VORA_VIEWER_HANDOVER_TIMEOUT_MS, when a positive number: how long a start waits for
    // each answer of the running viewer; 5 seconds otherwise.
    std::chrono::milliseconds handOverAnswerTimeout{};
    // VORA_VIEWER_LISTEN_DELAY_MS, when set: a pause between taking the lock and listening.
    std::optional<std::chrono::milliseconds> listenDelay;
    // VORA_VIEWER_TRACE, when set to anything: the files shown, the paints and when each
    // recording is whole are written to standard output.
    bool trace = false;
};

ViewerEnvironment ReadViewerEnvironment();
