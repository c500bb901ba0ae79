#pragma once
// The running viewer's side of the hand-over: an owner-only local socket that accepts one
// message per connection from a process of the same user. A message within the caps and
// with room in the queue is answered as accepted and queued only once its sender
// confirms; a message beyond the caps, or one the full queue has no room for, is answered
// with the refusal. Whatever a client does (garbage, too much, nothing at all, going away
// half-way) costs it its connection and nothing else.
#include <QLocalServer>
#include <string>

class HandOverQueue;

class HandOverServer {
  public:
    explicit HandOverServer(HandOverQueue& queue);
    ~HandOverServer();
    HandOverServer(const HandOverServer&) = delete;
    HandOverServer& operator=(const HandOverServer&) = delete;

    // Replaces what a viewer that died left at the path. Only the lock holder may call it.
    bool Listen(const std::string& socketPath);

  private:
    void Accept();

    QLocalServer server_;
    HandOverQueue& queue_;
};
