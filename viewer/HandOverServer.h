#pragma once
// The running viewer's side of the hand-over: an owner-only local socket that accepts one
// message per connection from a process of the same user, hands it on and acknowledges it.
// Whatever a client does (garbage, too much, nothing at all) costs it its connection and
// nothing else.
#include <QLocalServer>
#include <functional>
#include <string>

#include "viewer/HandOverMessage.h"

class QLocalSocket;

class HandOverServer {
  public:
    using Receiver = std::function<void(HandOver)>;

    explicit HandOverServer(Receiver receiver);
    ~HandOverServer();
    HandOverServer(const HandOverServer&) = delete;
    HandOverServer& operator=(const HandOverServer&) = delete;

    // Replaces what a viewer that died left at the path. Only the lock holder may call it.
    bool Listen(const std::string& socketPath);

  private:
    void Accept();
    void Read(QLocalSocket* socket);

    QLocalServer server_;
    Receiver receiver_;
};
