/*
 * Counts room for each sender with Reserve, queues confirmed messages with Push, and uses a
 * single-shot timer to run Serve from the event loop. Serve hands messages to the handler in order
 * while no modal is open.
 */
#include "viewer/instance/HandOverQueue.h"

HandOverQueue::HandOverQueue(Handler handler, ModalOpen modalOpen, Limits limits)
    : handler_(std::move(handler)), modalOpen_(std::move(modalOpen)), limits_(limits) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Serve(); });
}

bool HandOverQueue::Reserve(const HandOver& handOver) {
    const size_t size = HandOverPayloadSize(handOver);
    // Comparing against the room left, rather than adding to bytes_, cannot overflow, since bytes_
    // never exceeds limits_.bytes.
    if (messages_ >= limits_.messages || size > limits_.bytes - bytes_) {
        return false;
    }
    ++messages_;
    bytes_ += size;
    return true;
}

void HandOverQueue::Release(const HandOver& handOver) {
    --messages_;
    bytes_ -= HandOverPayloadSize(handOver);
}

void HandOverQueue::Push(HandOver handOver) {
    waiting_.push_back(std::move(handOver));
    if (!timer_.isActive()) {
        timer_.start(0);
    }
}

void HandOverQueue::Serve() {
    while (!waiting_.empty()) {
        if (modalOpen_()) {
            timer_.start(kRetryMilliseconds);
            return;
        }
        const HandOver next = std::move(waiting_.front());
        waiting_.pop_front();
        Release(next);
        handler_(next);
    }
}
