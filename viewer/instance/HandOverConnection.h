#pragma once
// One client of the hand-over socket, from its first byte to its end: read the message,
// answer, and queue the message when the client confirms that it got the acceptance.
// Lives as a child of its socket; room it reserved in the queue is given back when it
// ends without the confirmation. A client has a bounded time for its message and another
// for its confirmation: one that stalls holds neither its connection nor its room.
#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <optional>

#include "viewer/instance/HandOverMessage.h"

class HandOverQueue;
class QLocalSocket;

class HandOverConnection : public QObject {
  public:
    HandOverConnection(QLocalSocket* socket, HandOverQueue& queue,
                       std::chrono::milliseconds confirmationTimeout);
    ~HandOverConnection() override;
    HandOverConnection(const HandOverConnection&) = delete;
    HandOverConnection& operator=(const HandOverConnection&) = delete;

  private:
    enum class State { kMessage, kConfirmation, kDone };

    void Read();
    void ReadMessage();
    void ReadConfirmation();
    // Sends a last answer and closes once it is written.
    void Refuse(char answer);
    void Drop();
    // The time is up: a confirmation already sent still counts, else the client goes.
    void OnTimeout();

    QLocalSocket* socket_;
    HandOverQueue& queue_;
    State state_ = State::kMessage;
    QByteArray bytes_;
    std::optional<HandOver> handOver_;
    bool reserved_ = false;
    std::chrono::milliseconds confirmationTimeout_;
    QTimer timeout_;
};
