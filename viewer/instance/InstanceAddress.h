#pragma once
// Where the running viewer of this user and graphical session can be found: a lock file and
// a local socket in the user's runtime folder, named from the user and the display, so a
// start over ssh or on another display never hands its files to a window the user cannot
// see there.
#include <sys/types.h>

#include <optional>
#include <string>

struct InstanceAddress {
    std::string folder;
    std::string lockPath;
    std::string socketPath;
};

// What the environment says about this process's session (empty: not set).
struct InstanceSession {
    std::string runtimeFolder;    // $XDG_RUNTIME_DIR
    std::string temporaryFolder;  // $TMPDIR
    std::string display;          // $WAYLAND_DISPLAY, else $DISPLAY, else "" (no display)
};

// The names for `user` and `display` in `folder`. Characters of the display that do not
// belong in a file name are replaced, and a long display name is shortened to a hash, so
// that the socket path stays within the platform's limit; nothing when even then it does
// not fit.
std::optional<InstanceAddress> MakeInstanceAddress(const std::string& folder, uid_t user,
                                                   const std::string& display);

// The address of this process's user and `session`: in the runtime folder, or when there is
// none in a folder of the user's own under the temporary folder ("/tmp" when there is none
// either), created when missing. The folder must be a real folder owned by the user with
// mode 0700: anyone else who could write there could stand in for the running viewer.
// Nothing, with the reason in `why`, when there is no such folder.
std::optional<InstanceAddress> SessionInstanceAddress(const InstanceSession& session,
                                                      std::string& why);
