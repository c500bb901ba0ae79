#pragma once
// A file descriptor owned by one scope: closed when the owner ends, never copied.
#include <unistd.h>

#include <utility>

class UniqueFd {
  public:
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() { Close(); }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) {
            Close();
            fd_ = other.release();
        }
        return *this;
    }

    int get() const { return fd_; }
    // Hands the descriptor to the caller, who closes it from now on.
    int release() { return std::exchange(fd_, -1); }

  private:
    void Close() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

    int fd_;
};
