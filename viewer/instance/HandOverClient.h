#pragma once
// The second start's side of the hand-over, before any Qt object exists: connect to the
// running viewer's socket (the one standing at its path, never through a link), check that
// the same user listens there, send the message, wait for the answer and confirm an
// acceptance.
#include <chrono>
#include <string>

enum class HandOverAnswer {
    kTaken,     // accepted and confirmed: the running viewer opens the files
    kTooLarge,  // refused: more than one start may hand over
    kBusy,      // refused: the running viewer holds as many waiting starts as it may
    kNoAnswer,  // nobody listens, the listener is another user, or it did not answer in
                // time; the running viewer does nothing with the message
};

HandOverAnswer SendHandOver(const std::string& socketPath, const std::string& message,
                            std::chrono::milliseconds timeout);

// Whether a process listens at the socket now (it takes a connection, or its queue of
// connections is full): a live viewer, whose socket is never taken from it, whether or not
// its lock file is still there.
bool SomeoneListens(const std::string& socketPath);
