#include "visual/render/PageWorkers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace vora::visual {
namespace {

bool ThreadStillRuns(pid_t thread) {
    struct stat info {};
    return ::stat(("/proc/self/task/" + std::to_string(thread)).c_str(), &info) == 0;
}

// Stands for a library's per-thread state that takes its time to go as its thread ends.
struct SlowToGo {
    bool used = false;
    ~SlowToGo() {
        if (used)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
};
thread_local SlowToGo threadState;

// What a worker keeps for itself until its thread ends (the XML library's per-thread state
// is freed there) must be gone once the application is: a leak check at exit comes next.
TEST(PageWorkers, TheWorkersThreadsHaveEndedWholeOnceTheApplicationIsGone) {
    std::mutex mutex;
    std::set<pid_t> threads;
    std::atomic<int> ran{0};
    {
        int argc = 1;
        char name[] = "page-workers-test";
        char* argv[] = {name, nullptr};
        QApplication application(argc, argv);
        for (int i = 0; i < 12; ++i) {
            StartPageJob([&] {
                threadState.used = true;
                const std::lock_guard lock(mutex);
                threads.insert(::gettid());
                ++ran;
            });
        }
    }
    EXPECT_EQ(ran.load(), 12);  // every job given ran before the end
    ASSERT_FALSE(threads.empty());
    for (const pid_t thread : threads)
        EXPECT_FALSE(ThreadStillRuns(thread)) << "thread " << thread;
}

}  // namespace
}  // namespace vora::visual
