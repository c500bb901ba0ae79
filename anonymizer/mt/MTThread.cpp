/*
 * Runs a handler's body on a std::thread and stores its exit code in an ExitState that the
 * MTThread and the thread share. The state therefore stays valid after an MTThread whose thread
 * still runs is destroyed.
 */
#include "anonymizer/mt/MTThread.h"

#include <system_error>

#include "anonymizer/mt/MTExceptions.h"

MTThread::MTThread(MTThreadHandler& handler) {
    try {
        thread_ = std::thread([state = state_, &handler] {
            const int exitCode = handler.Execute();
            std::lock_guard lock(state->lock);
            state->exitCode = static_cast<uint32_t>(exitCode);
            state->done = true;
            state->ended.notify_all();
        });
    } catch (const std::system_error& e) {
        const auto error = static_cast<uint32_t>(e.code().value());
        SetError(error);
        throw MTException("Couldn't start thread", error);
    }
    threadId_ = thread_.get_id();
    SetError(0);
}

MTThread::~MTThread() {
    if (!thread_.joinable()) {
        return;
    }
    // A zero timeout only checks the state: an ended thread is joined, and a running one is
    // detached rather than waited for.
    if (WaitForExit(std::chrono::milliseconds(0))) {
        try {
            thread_.join();
            return;
        } catch (const std::system_error&) {
            // Fall through: the thread is left to the process.
        }
    }
    thread_.detach();
}

uint32_t MTThread::GetExitCode() const {
    std::lock_guard lock(state_->lock);
    return state_->exitCode;
}

bool MTThread::WaitForExit(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(state_->lock);
    return state_->ended.wait_for(lock, timeout, [this] { return state_->done; });
}
