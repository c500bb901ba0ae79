/*
 * Push queues each hand-over and starts a zero-delay single-shot timer; Serve then runs on the
 * event loop and hands the entries to the handler in order, pausing while the modal check is true
 * and retrying every kRetryMilliseconds.
 */
#include "viewer/HandOverQueue.h"

HandOverQueue::HandOverQueue(Handler handler, ModalOpen modalOpen)
    : handler_(std::move(handler)), modalOpen_(std::move(modalOpen)) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Serve(); });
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
        // Popped before the handler runs, so a handler that calls Push again finds this entry
        // already gone.
        const HandOver next = std::move(waiting_.front());
        waiting_.pop_front();
        handler_(next);
    }
}
