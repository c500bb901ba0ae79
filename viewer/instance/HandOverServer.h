#pragma once
// The running viewer's side of the hand-over: an owner-only local socket that accepts one
// message per connection from a process of the same user. A message within the caps and
// with room in the queue is answered as accepted and queued only once its sender
// confirms; a message beyond the caps, or one the full queue has no room for, is answered
// with the refusal. Whatever a client does (garbage, too much, nothing at all, going away
// half-way, never confirming) costs it its connection and nothing else.
//
// The socket file can be removed under the running viewer (by hand, by a cleaner of the
// runtime folder): the viewer then listens again at its path, as it makes its lock file
// again. Whatever else stands at the path is left alone, and later starts cannot reach
// this viewer until it is gone (they say so at once); at the end the file is removed only
// while it is this viewer's.
#include <QLocalServer>
#include <chrono>
#include <string>

#include "viewer/instance/SocketFile.h"

class HandOverQueue;
class QFileSystemWatcher;

class HandOverServer {
  public:
    // How long an accepted client has to confirm before its room is given back.
    static constexpr std::chrono::milliseconds kConfirmationTimeout{5000};

    explicit HandOverServer(HandOverQueue& queue,
                            std::chrono::milliseconds confirmationTimeout = kConfirmationTimeout);
    ~HandOverServer();
    HandOverServer(const HandOverServer&) = delete;
    HandOverServer& operator=(const HandOverServer&) = delete;

    // Replaces the socket a viewer that died left at the path; false, leaving what stands
    // there, when a live viewer listens there or something other than a socket stands there.
    // Only the lock holder may call it.
    bool Listen(const std::string& socketPath);
    // Listens at the path again when its file is gone; true when a start can reach this
    // viewer there.
    bool ListenAgain();
    // Watches the folder of the path through `watcher` and listens again whenever the
    // socket file is gone. Call after Listen.
    void KeepListening(QFileSystemWatcher& watcher);

  private:
    bool ListenAt(const std::string& socketPath, SocketFile::Placing placing);
    void Accept();

    QLocalServer server_;
    SocketFile file_;
    HandOverQueue& queue_;
    std::chrono::milliseconds confirmationTimeout_;
};
