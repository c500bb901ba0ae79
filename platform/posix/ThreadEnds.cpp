#include "platform/posix/ThreadEnds.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <thread>

namespace vora::posix {
namespace {

UniqueFd EntryOf(pid_t thread) {
    const std::string entry = "/proc/self/task/" + std::to_string(thread);
    return UniqueFd(::open(entry.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

// An entry held open outlives its thread, but what is in it goes with the thread.
bool StillRuns(const UniqueFd& entry) {
    return ::faccessat(entry.get(), "stat", F_OK, 0) == 0;
}

}  // namespace

void ThreadEnds::NoteThisThread() {
    const pid_t self = ::gettid();
    const std::lock_guard lock(mutex_);
    ForgetEnded();
    // An entry under this id that still runs is this thread's: no two threads that run
    // share an id.
    if (threads_.contains(self))
        return;
    UniqueFd entry = EntryOf(self);
    // Without /proc there is nothing to follow a thread by, nor to wait for.
    if (entry.get() >= 0)
        threads_.emplace(self, std::move(entry));
}

bool ThreadEnds::WaitForAll(std::chrono::milliseconds patience) {
    const auto until = std::chrono::steady_clock::now() + patience;
    for (;;) {
        {
            const std::lock_guard lock(mutex_);
            ForgetEnded();
            if (threads_.empty())
                return true;
        }
        if (std::chrono::steady_clock::now() >= until)
            return false;
        // The threads are past their last job: what is left is the C library's end of a
        // thread, a matter of microseconds.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

void ThreadEnds::ForgetEnded() {
    std::erase_if(threads_, [](const auto& thread) { return !StillRuns(thread.second); });
}

}  // namespace vora::posix
