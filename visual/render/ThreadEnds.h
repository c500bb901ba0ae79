#pragma once
// Waits until threads that are ending have ended whole. Qt starts its threads detached: its
// wait for a thread returns before the thread has run its thread-specific destructors, where
// the XML library frees its per-thread state. A process that exits meanwhile leaves that
// state behind, and its leak check reports it. The kernel's entry of a thread goes only once
// the thread has run them.
#include <sys/types.h>

#include <chrono>
#include <mutex>
#include <set>

namespace vora::visual {

class ThreadEnds {
public:
    // Notes the calling thread as one to wait for.
    void NoteThisThread();
    // Returns once every noted thread has ended, or after `patience`; false then.
    bool WaitForAll(std::chrono::milliseconds patience);

private:
    std::mutex mutex_;
    std::set<pid_t> threads_;
};

}  // namespace vora::visual
