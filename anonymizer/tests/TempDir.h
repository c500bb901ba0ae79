#pragma once
// Test support: the shared temporary folder, and a file-size limit that makes writes fail
// with EFBIG (a stand-in for a full disk).
#include <signal.h>
#include <sys/resource.h>

#include "platform/posix/FileSizeSignal.h"
#include "testing/TempDir.h"

using vora::testing::TempDir;

// The limit for this process, with SIGXFSZ handled as every program handles it from its
// start; both are put back at the end. Child processes started meanwhile get the signal at
// its default (AsyncChild).
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        sigaction(SIGXFSZ, nullptr, &savedAction_);
        vora::posix::CatchFileSizeSignal();
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        sigaction(SIGXFSZ, &savedAction_, nullptr);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved_{};
    struct sigaction savedAction_ {};
};
