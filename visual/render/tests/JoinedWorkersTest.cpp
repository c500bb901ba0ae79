#include "visual/render/JoinedWorkers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

namespace vora::visual {
namespace {

std::atomic<int> threadEndsSeen{0};

// Stands for the per-thread state that a library frees as its thread ends.
struct ThreadState {
    bool used = false;
    ~ThreadState() {
        if (used)
            ++threadEndsSeen;
    }
};
thread_local ThreadState threadState;

TEST(JoinedWorkers, RunsEveryGivenJobAndHasEndedItsThreadsWhenItGoes) {
    threadEndsSeen = 0;
    std::atomic<int> ran{0};
    std::mutex idsMutex;
    std::set<std::thread::id> ids;
    {
        JoinedWorkers workers(3);
        for (int i = 0; i < 40; ++i) {
            workers.Start([&] {
                threadState.used = true;
                {
                    const std::lock_guard lock(idsMutex);
                    ids.insert(std::this_thread::get_id());
                }
                ++ran;
            });
        }
    }
    EXPECT_EQ(ran.load(), 40);
    EXPECT_LE(ids.size(), 3u);
    // Every thread's own destructors ran before the pool was gone, not some time after.
    EXPECT_EQ(threadEndsSeen.load(), static_cast<int>(ids.size()));
}

TEST(JoinedWorkers, AnEmptyJobIsIgnoredAndNoThreadCountMeansOne) {
    std::atomic<bool> ran{false};
    {
        JoinedWorkers workers(0);  // taken as one thread
        workers.Start(nullptr);
        workers.Start([&] { ran = true; });
    }
    EXPECT_TRUE(ran);
    JoinedWorkers unused(2);
}

}  // namespace
}  // namespace vora::visual
