#pragma once
// What the viewer's boxes say about a failed call: the failure's own description, else the
// system's message text for its code (SystemReason.h).
#include <string>

#include "platform/base/SystemReason.h"

// The failure's own description from the thread's error information (which it takes), else
// the system's message text for the code.
std::string FailureText(HRESULT hr);

// Drops the thread's error information before a command starts, so that its box tells what
// failed in that command and never an earlier, unrelated failure.
void ForgetEarlierFailure();
