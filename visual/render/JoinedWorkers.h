#pragma once
// A few threads that run jobs in the order given, and that are joined, not left to end on
// their own, when the pool goes. A joined thread has run its thread-specific destructors:
// the XML library frees its per-thread state there, and a thread that is still ending
// while the process exits leaves that state behind for the leak check to find.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vora::visual {

class JoinedWorkers {
public:
    explicit JoinedWorkers(std::size_t maxThreads);
    // Runs every job already given, then joins every thread.
    ~JoinedWorkers();
    JoinedWorkers(const JoinedWorkers&) = delete;
    JoinedWorkers& operator=(const JoinedWorkers&) = delete;

    // Starts a new thread only while every thread is busy and fewer than the maximum run.
    void Start(std::function<void()> job);

private:
    void Work();

    const std::size_t maxThreads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    std::size_t idle_ = 0;
    bool ending_ = false;
};

}  // namespace vora::visual
