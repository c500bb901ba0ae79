#pragma once
// A thread that runs a handler's body once. The thread starts in the constructor; its exit
// code is the body's result, read with GetExitCode (kStillActive while it runs).
//
// No thread is ever killed: an owner that wants a thread to end asks its body to stop and
// waits (WaitForExit). Destroying an MTThread whose thread still runs leaves that thread to
// end with the process; the thread keeps only its own exit state alive, so the body must
// not touch anything its owner frees.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "anonymizer/mt/MTKernel.h"

class MTThreadHandler {
  public:
    virtual ~MTThreadHandler() = default;
    // The thread body; its result is the thread's exit code.
    virtual int Execute() = 0;
};

class MTThread : public MTKernel {
  public:
    static constexpr uint32_t kStillActive = 259;

    // Throws MTException carrying the system error number when no thread can be started.
    explicit MTThread(MTThreadHandler& handler);
    ~MTThread() override;
    MTThread(const MTThread&) = delete;
    MTThread& operator=(const MTThread&) = delete;

    uint32_t GetExitCode() const;
    // True once the thread has ended; waits at most `timeout` for that.
    bool WaitForExit(std::chrono::milliseconds timeout) const;
    std::thread::id ThreadId() const { return threadId_; }

  private:
    struct ExitState {
        mutable std::mutex lock;
        std::condition_variable ended;
        bool done = false;
        uint32_t exitCode = kStillActive;
    };

    std::shared_ptr<ExitState> state_ = std::make_shared<ExitState>();
    std::thread thread_;
    std::thread::id threadId_;
};

// The thread of a task: runs at once, with the default stack.
class RTSThread : public MTThread {
  public:
    explicit RTSThread(MTThreadHandler& handler) : MTThread(handler) {}
};
