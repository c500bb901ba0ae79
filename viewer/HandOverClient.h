#pragma once
// The second start's side of the hand-over, before any Qt object exists: connect to the
// running viewer's socket, check that the same user listens there, send the message and
// wait for the acknowledgement.
#include <chrono>
#include <string>

// True when the running viewer acknowledged (queued) the message within `timeout`; false
// when nobody listens, the listener is another user, or it closed or did not answer.
bool SendHandOver(const std::string& socketPath, const std::string& message,
                  std::chrono::milliseconds timeout);
