#include "visual/render/ThreadEnds.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <thread>

namespace vora::visual {
namespace {

bool StillRuns(pid_t thread) {
    struct stat info {};
    const std::string entry = "/proc/self/task/" + std::to_string(thread);
    return ::stat(entry.c_str(), &info) == 0;
}

}  // namespace

void ThreadEnds::NoteThisThread() {
    const pid_t self = ::gettid();
    const std::lock_guard lock(mutex_);
    threads_.insert(self);
}

bool ThreadEnds::WaitForAll(std::chrono::milliseconds patience) {
    const auto until = std::chrono::steady_clock::now() + patience;
    const std::lock_guard lock(mutex_);
    for (auto it = threads_.begin(); it != threads_.end();) {
        if (!StillRuns(*it)) {
            it = threads_.erase(it);
        } else if (std::chrono::steady_clock::now() >= until) {
            return false;
        } else {
            // The threads are past their last job: what is left is the C library's end of
            // a thread, a matter of microseconds.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    return true;
}

}  // namespace vora::visual
