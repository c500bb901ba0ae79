#include "visual/render/PageWorkers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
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

// The threads that ran the jobs given, as they noted themselves.
class JobThreads {
  public:
    void Start(int jobs) {
        for (int i = 0; i < jobs; ++i) {
            StartPageJob([this] {
                threadState.used = true;
                const std::lock_guard lock(mutex_);
                threads_.insert(::gettid());
                ++ran_;
            });
        }
    }
    // Every job given ran, and each of their threads has ended whole.
    void ExpectAllEnded(int jobs) {
        const std::lock_guard lock(mutex_);
        EXPECT_EQ(ran_, jobs);
        ASSERT_FALSE(threads_.empty());
        for (const pid_t thread : threads_)
            EXPECT_FALSE(ThreadStillRuns(thread)) << "thread " << thread;
    }

  private:
    std::mutex mutex_;
    std::set<pid_t> threads_;
    int ran_ = 0;
};

int argc = 1;
char name[] = "page-workers-test";
char* argv[] = {name, nullptr};

// What a worker keeps for itself until its thread ends (the XML library's per-thread state
// is freed there) must be gone once the application is: a leak check at exit comes next.
TEST(PageWorkers, TheWorkersThreadsHaveEndedWholeOnceTheApplicationIsGone) {
    JobThreads jobs;
    {
        QApplication application(argc, argv);
        jobs.Start(12);
    }
    jobs.ExpectAllEnded(12);
}

// The wait for the jobs ends their threads, whole: none of them is left for later, when the
// system may have given its id to another thread.
TEST(PageWorkers, TheWaitForTheJobsEndsTheirThreadsWhole) {
    QApplication application(argc, argv);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        JobThreads jobs;
        jobs.Start(12);
        WaitForPageJobs();
        jobs.ExpectAllEnded(12);
    }
}

}  // namespace
}  // namespace vora::visual
