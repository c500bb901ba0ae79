/*
 * Hands one question at a time from a blocked worker to the dialog's thread: ShowMessage posts it
 * and waits, ServePending shows it with the lock released and stores the answer, and Shutdown
 * wakes the worker with the abort answer.
 */
#include "anonymizer/PromptRelay.h"

PromptAnswer PromptRelay::ShowMessage(const PromptMessage& message) {
    std::unique_lock lock(lock_);
    if (shutdown_) {
        return AbortAnswer(message);
    }
    pending_ = message;
    answer_.reset();
    ++serial_;
    answered_.wait(lock, [this] { return answer_.has_value() || shutdown_; });
    const PromptAnswer answer = answer_.value_or(AbortAnswer(message));
    pending_.reset();
    answer_.reset();
    return answer;
}

bool PromptRelay::ServePending(Prompt& ui) {
    std::unique_lock lock(lock_);
    if (!pending_ || answer_ || showing_ || shutdown_) {
        return false;
    }
    const PromptMessage message = *pending_;
    const uint64_t serial = serial_;
    showing_ = true;
    lock.unlock();
    const PromptAnswer answer = ui.ShowMessage(message);
    lock.lock();
    showing_ = false;
    // The answer is kept only if the same question still waits unanswered; a worker already
    // released by Shutdown has moved on.
    if (serial == serial_ && pending_ && !answer_) {
        answer_ = answer;
        answered_.notify_all();
    }
    return true;
}

bool PromptRelay::HasPending() const {
    std::lock_guard lock(lock_);
    return pending_.has_value() && !answer_.has_value();
}

void PromptRelay::Shutdown() {
    std::lock_guard lock(lock_);
    shutdown_ = true;
    answered_.notify_all();
}
