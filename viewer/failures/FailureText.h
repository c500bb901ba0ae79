#pragma once
// What the viewer's boxes say about a failed call. One table holds the system's message
// texts for the codes the component layer and the modules return; a code it does not hold is
// shown by its number ("Error 0x80041234").
#include <string>

#include "platform/base/HResult.h"

// The system's message text for the code alone.
std::string SystemMessageText(HRESULT hr);

// A registry call's failure: the system's reason where the code was made from one ("No space
// left on device"), else the system's message text for the code.
std::string RegistryFailureText(DWORD code);

// The failure's own description from the thread's error information (which it takes), else
// the system's message text for the code.
std::string FailureText(HRESULT hr);

// Drops the thread's error information before a command starts, so that its box tells what
// failed in that command and never an earlier, unrelated failure.
void ForgetEarlierFailure();
