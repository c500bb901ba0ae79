/*
 * Jobs wait in one deque under one mutex. Start adds a thread only when queued jobs outnumber idle
 * workers, and otherwise wakes one idle worker. The destructor sets ending_ and joins every thread
 * once the queue is empty.
 */
#include "visual/render/JoinedWorkers.h"

#include <utility>

namespace vora::visual {

// A maximum of 0 is taken as 1, so the first job always gets a thread.
JoinedWorkers::JoinedWorkers(std::size_t maxThreads)
    : maxThreads_(maxThreads > 0 ? maxThreads : 1) {}

JoinedWorkers::~JoinedWorkers() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void JoinedWorkers::Start(std::function<void()> job) {
    if (!job)
        return;
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (idle_ < jobs_.size() && threads_.size() < maxThreads_) {
            threads_.emplace_back([this] { Work(); });
            return;
        }
    }
    wake_.notify_one();
}

void JoinedWorkers::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        wake_.wait(lock, [this] { return ending_ || !jobs_.empty(); });
        --idle_;
        // The wait returns with an empty queue only once ending_ is set.
        if (jobs_.empty())
            return;  // ending, and nothing left to run
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        job = nullptr;  // what it holds goes on this thread, outside the lock
        lock.lock();
    }
}

}  // namespace vora::visual
