#pragma once
// Hand-overs wait here until the viewer can take them: never inside the socket's own
// handler, and never while a modal dialog or box is open (the files would open behind it,
// or its nested loop would run them half-way through the user's answer).
#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>

#include "viewer/HandOverMessage.h"

class HandOverQueue {
  public:
    using Handler = std::function<void(const HandOver&)>;
    using ModalOpen = std::function<bool()>;

    static constexpr int kRetryMilliseconds = 100;

    HandOverQueue(Handler handler, ModalOpen modalOpen);

    void Push(HandOver handOver);

  private:
    void Serve();

    Handler handler_;
    ModalOpen modalOpen_;
    std::deque<HandOver> waiting_;
    QTimer timer_;
};
