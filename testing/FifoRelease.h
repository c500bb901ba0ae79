#pragma once
// Guards a test that expects an open of a FIFO not to wait: if the reader is still stuck
// after a generous time, the FIFO's writing end is opened, which releases it, so a
// blocking open fails the test instead of hanging it.
//
//     FifoRelease release(fifo);
//     ... the code under test meets the FIFO ...
//     EXPECT_FALSE(release.Finish()) << "the open waited for a writer";
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace vora::testing {

class FifoRelease {
  public:
    explicit FifoRelease(std::string fifo)
        : thread_([this, fifo = std::move(fifo)] {
              std::unique_lock lock(mutex_);
              while (
                  !done_.wait_for(lock, std::chrono::seconds(20), [this] { return finished_; })) {
                  released_ = true;
                  const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                  if (fd >= 0) {
                      close(fd);
                  }
              }
          }) {}
    ~FifoRelease() {
        if (thread_.joinable()) {
            Finish();
        }
    }
    FifoRelease(const FifoRelease&) = delete;
    FifoRelease& operator=(const FifoRelease&) = delete;

    // True when an open had to be released.
    bool Finish() {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_one();
        thread_.join();
        return released_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    bool released_ = false;
    std::thread thread_;  // last: it uses the members above
};

}  // namespace vora::testing
