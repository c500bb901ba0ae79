#pragma once
// One viewer per user and session. A start either takes the lock and becomes the running
// viewer, or hands its message to the running one; it tries both in turn for a bounded
// time, so a start racing the running viewer's own start-up still reaches it once it
// listens, and a running viewer that is closing yields to the new start.
//
// The lock file can be removed under a running viewer (by hand, by a cleaner of the runtime
// folder): a start that takes the lock still hands over when a viewer listens at the
// socket, and the running viewer makes its lock file again.
//
// Anything but a socket at the socket's path (a file, a folder, a FIFO, a symbolic link) is
// left there by the running viewer, and a start says so at once instead of trying again.
#include <QLockFile>
#include <chrono>
#include <memory>
#include <string>

#include "viewer/instance/InstanceAddress.h"

class QFileSystemWatcher;

class SingleInstance {
  public:
    enum class Role {
        kRunningViewer,  // this process holds the lock: it listens and opens windows
        kHandedOver,     // the running viewer took the message
        kTooLarge,       // the running viewer refused the message as too large
        kBusy,           // the running viewer refused the message: too many starts wait
        kFailed,         // neither within the time given
        kNoSocket,       // a viewer holds the lock, and something other than a socket stands
                         // at its socket's path (StandingAtSocket): no start can reach it
    };

    explicit SingleInstance(InstanceAddress address);

    // Waits at most `answerTimeout` for each answer of the running viewer, and tries for
    // `patience` in all.
    Role Start(const std::string& message, std::chrono::milliseconds answerTimeout,
               std::chrono::milliseconds patience);
    const InstanceAddress& Address() const { return address_; }
    // What stood at the socket's path when Start gave kNoSocket ("a regular file", say).
    const std::string& StandingAtSocket() const { return standingAtSocket_; }

    // The running viewer watches the runtime folder through `watcher` and takes the lock
    // again whenever its file is gone. Needs the application object.
    void KeepLock(QFileSystemWatcher& watcher);
    // Takes the lock again when its file is gone; true when this viewer holds the lock file.
    bool RestoreLock();

  private:
    InstanceAddress address_;
    // Held for the process's life once taken. Never stale while its owner lives, however
    // old its time; the lock of an owner that died is taken over.
    std::unique_ptr<QLockFile> lock_;
    std::string standingAtSocket_;
};
