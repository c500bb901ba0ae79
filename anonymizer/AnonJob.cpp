/*
 * Passes one run at a time from the dialog to the worker: Start stores the parameters and raises
 * the busy flag, WaitForRun hands them over, and FinishRun lowers the flag so that a later Start
 * is accepted.
 */
#include "anonymizer/AnonJob.h"

bool AnonJob::Start(const AnonJobParameters& parameters) {
    {
        std::lock_guard lock(lock_);
        if (busy_.load(std::memory_order_acquire)) {
            return false;
        }
        parameters_ = parameters;
        busy_.store(true, std::memory_order_release);
    }
    wake_.notify_all();
    return true;
}

std::optional<AnonJobParameters> AnonJob::WaitForRun(std::stop_token stop) {
    std::unique_lock lock(lock_);
    // This is false only when a stop arrives while no run is requested; the predicate is rechecked
    // after every wakeup.
    if (!wake_.wait(lock, stop, [this] { return busy_.load(std::memory_order_acquire); })) {
        return std::nullopt;
    }
    return parameters_;
}

void AnonJob::FinishRun() {
    busy_.store(false, std::memory_order_release);
}

void AnonJob::SetProgressText(std::string text) {
    std::lock_guard lock(lock_);
    progress_.progressText = std::move(text);
}

void AnonJob::SetCurrentFile(std::string name) {
    std::lock_guard lock(lock_);
    progress_.currentFile = std::move(name);
}

AnonJobProgress AnonJob::Progress() const {
    std::lock_guard lock(lock_);
    return progress_;
}
