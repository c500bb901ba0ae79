#include "platform/posix/ThreadEnds.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <semaphore>
#include <string>
#include <thread>

namespace vora::posix {
namespace {

using namespace std::chrono_literals;

// A thread that runs until it is ended, noted in `ends` if given.
class RunningThread {
  public:
    explicit RunningThread(ThreadEnds* ends) {
        thread_ = std::thread([this, ends] {
            id_ = ::gettid();
            if (ends)
                ends->NoteThisThread();
            started_.release();
            ended_.acquire();
        });
        started_.acquire();
    }
    ~RunningThread() { End(); }
    // Returns once the thread has ended whole: its id is free again.
    void End() {
        if (!thread_.joinable())
            return;
        ended_.release();
        thread_.join();
        const std::string entry = "/proc/self/task/" + std::to_string(id_);
        for (auto until = std::chrono::steady_clock::now() + 5s;
             ::access(entry.c_str(), F_OK) == 0 && std::chrono::steady_clock::now() < until;)
            std::this_thread::sleep_for(100us);
    }
    pid_t Id() const { return id_; }

  private:
    std::binary_semaphore started_{0};
    std::binary_semaphore ended_{0};
    pid_t id_ = 0;
    std::thread thread_;
};

// A thread that runs with the id of one that has ended, as the system gives ids again once
// it has used them all; none where the system cannot be asked for an id (that takes root) or
// gave it to another process first each time.
std::unique_ptr<RunningThread> WithTheIdOf(pid_t ended, ThreadEnds* ends) {
    for (int attempt = 0; attempt < 500; ++attempt) {
        std::ofstream lastId("/proc/sys/kernel/ns_last_pid");
        lastId << ended - 1;
        lastId.close();
        if (!lastId)
            return nullptr;
        auto thread = std::make_unique<RunningThread>(ends);
        if (thread->Id() == ended)
            return thread;
    }
    return nullptr;
}

// A noted thread that has ended is not taken for the thread that got its id: the wait ends
// at once instead of waiting for a thread that was never noted.
TEST(ThreadEnds, ANotedThreadThatEndedIsNotTheThreadThatGotItsIdAgain) {
    ThreadEnds ends;
    RunningThread noted(&ends);
    const pid_t id = noted.Id();
    noted.End();
    const std::unique_ptr<RunningThread> again = WithTheIdOf(id, nullptr);
    if (!again)
        GTEST_SKIP() << "the system did not give id " << id << " again here";
    EXPECT_TRUE(ends.WaitForAll(2s));
}

// A thread that got a noted thread's id and notes itself is waited for in its turn.
TEST(ThreadEnds, AThreadThatGotANotedIdAndNotesItselfIsWaitedFor) {
    ThreadEnds ends;
    RunningThread noted(&ends);
    const pid_t id = noted.Id();
    noted.End();
    const std::unique_ptr<RunningThread> again = WithTheIdOf(id, &ends);
    if (!again)
        GTEST_SKIP() << "the system did not give id " << id << " again here";
    EXPECT_FALSE(ends.WaitForAll(0ms));
    again->End();
    EXPECT_TRUE(ends.WaitForAll(2s));
}

}  // namespace
}  // namespace vora::posix
