#pragma once
// The running viewer's socket file: a local socket that listens before its name appears. It
// is made under a fresh name in the folder of its path, open to its owner alone, and then
// moved to the path whole, so no start ever finds a socket there that does not listen yet.
// The file at the path is only ever removed while it is still this socket: what another
// viewer or a person put there since stays.
#include <sys/types.h>

#include <string>

#include "platform/posix/UniqueFd.h"

class SocketFile {
  public:
    enum class Placing {
        kReplacing,       // a socket at the path goes (a viewer that died left it); anything
                          // else stands there by someone's hand and stays
        kWhereNothingIs,  // the path must be free; what stands there is left alone
    };

    // Listening at `path`; false, with nothing left behind, when it cannot be made or placed.
    bool Place(const std::string& path, Placing placing);
    // The listening descriptor, for the caller to close from now on.
    int TakeDescriptor() { return fd_.release(); }
    const std::string& Path() const { return path_; }
    // Whether the path still names this socket.
    bool StandsAtPath() const;
    // Removes the file at the path when it is still this socket; the path is forgotten.
    void Remove();

  private:
    std::string path_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    UniqueFd fd_{-1};
};
