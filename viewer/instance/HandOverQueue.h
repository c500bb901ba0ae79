#pragma once
// Hand-overs wait here until the viewer can take them: never inside the socket's own
// handler, and never while a modal dialog or box is open (the files would open behind it,
// or its nested loop would run them half-way through the user's answer).
//
// While a box stays open, starts pile up; the queue holds at most a fixed number of
// messages and bytes, counting those whose senders have not yet confirmed, and refuses
// room beyond that.
#include <QObject>
#include <QTimer>
#include <cstddef>
#include <deque>
#include <functional>

#include "viewer/instance/HandOverMessage.h"

class HandOverQueue {
  public:
    using Handler = std::function<void(const HandOver&)>;
    using ModalOpen = std::function<bool()>;

    struct Limits {
        size_t messages;
        size_t bytes;  // payload bytes (HandOverPayloadSize)
    };
    // Room for a dozen starts of the largest kind, and for far more ordinary ones.
    static constexpr Limits kLimits{64, 4 * kMaxHandOverPayload};
    static constexpr int kRetryMilliseconds = 100;

    HandOverQueue(Handler handler, ModalOpen modalOpen, Limits limits = kLimits);

    // Sets room aside for the message; false when the queue is full.
    bool Reserve(const HandOver& handOver);
    // Gives reserved room back: the sender went away without confirming.
    void Release(const HandOver& handOver);
    // Queues a message whose room was reserved.
    void Push(HandOver handOver);

    // What the queue holds now, reserved room included.
    size_t Messages() const { return messages_; }
    size_t Bytes() const { return bytes_; }

  private:
    void Serve();

    Handler handler_;
    ModalOpen modalOpen_;
    Limits limits_;
    size_t messages_ = 0;
    size_t bytes_ = 0;
    std::deque<HandOver> waiting_;
    QTimer timer_;
};
