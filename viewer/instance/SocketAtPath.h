#pragma once
// A start reaches the running viewer only through the socket that stands at the viewer's
// path itself. A symbolic link there is never followed: through one, a start on one display
// would hand its files to the viewer of another. What stands there in a socket's place is
// named, so that a start can say at once why the running viewer cannot be reached.
#include <string>

// Connects `socket` to the socket standing at `path`; false, with errno set, when it cannot
// (ECONNREFUSED when something other than a socket stands there).
bool ConnectToSocketAt(int socket, const std::string& path);

// What stands at `path` in a socket's place: "a regular file", "a folder", "a FIFO", "a
// symbolic link", "a device" or "a file of another kind"; empty when a socket stands there,
// nothing does or the path cannot be looked at.
std::string NotASocketAt(const std::string& path);
