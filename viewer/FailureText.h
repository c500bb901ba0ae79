#pragma once
// What a box says about a failed call: the failure's own description from the thread's
// error information, else its number ("Error 0x80004005").
#include <string>

#include "platform/com/HResult.h"

std::string FailureText(HRESULT hr);
