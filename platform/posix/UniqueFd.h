#pragma once
// A file descriptor owned by one scope: closed when the owner ends, never copied.
#include <unistd.h>

#include <utility>

class UniqueFd {
  public:
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return fd_; }
    // Hands the descriptor to the caller, who closes it from now on.
    int release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};
