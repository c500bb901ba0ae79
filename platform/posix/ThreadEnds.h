#pragma once
// Waits until threads that are ending have ended whole. Qt starts its threads detached: its
// wait for a thread returns before the thread has run its thread-specific destructors, where
// the XML library frees its per-thread state. A process that exits meanwhile leaves that
// state behind, and its leak check reports it. The kernel's entry of a thread goes only once
// the thread has run them.
//
// A thread is followed through its own entry in /proc, held open from the time it is noted:
// that entry ends with the thread and never stands for another, even once the system has
// given the thread's id to a new thread (which it does soon where ids are few).
#include <sys/types.h>

#include <chrono>
#include <map>
#include <mutex>

#include "platform/posix/UniqueFd.h"

namespace vora::posix {

class ThreadEnds {
public:
    // Notes the calling thread as one to wait for; noting it again changes nothing. The
    // threads noted before that have ended whole are forgotten here.
    void NoteThisThread();
    // Returns once every noted thread has ended whole, or after `patience`; false then.
    // The threads that have ended are forgotten. A thread may note itself meanwhile.
    bool WaitForAll(std::chrono::milliseconds patience);

private:
    void ForgetEnded();

    std::mutex mutex_;
    std::map<pid_t, UniqueFd> threads_;  // by id, each with its entry
};

}  // namespace vora::posix
