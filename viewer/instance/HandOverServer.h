#pragma once
// The running viewer's side of the hand-over: an owner-only local socket that accepts one
// message per connection from a process of the same user. A message within the caps and
// with room in the queue is answered as accepted and queued only once its sender
// confirms; a message beyond the caps, or one the full queue has no room for, is answered
// with the refusal. Whatever a client does (garbage, too much, nothing at all, going away
// half-way, never confirming) costs it its connection and nothing else.
#include <QLocalServer>
#include <chrono>
#include <string>

class HandOverQueue;

class HandOverServer {
  public:
    // How long an accepted client has to confirm before its room is given back.
    static constexpr std::chrono::milliseconds kConfirmationTimeout{5000};

    explicit HandOverServer(HandOverQueue& queue,
                            std::chrono::milliseconds confirmationTimeout = kConfirmationTimeout);
    ~HandOverServer();
    HandOverServer(const HandOverServer&) = delete;
    HandOverServer& operator=(const HandOverServer&) = delete;

    // Replaces what a viewer that died left at the path; false, leaving it, when a live
    // viewer listens there. Only the lock holder may call it.
    bool Listen(const std::string& socketPath);

  private:
    void Accept();

    QLocalServer server_;
    HandOverQueue& queue_;
    std::chrono::milliseconds confirmationTimeout_;
};
