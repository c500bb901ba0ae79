#pragma once
// Standard output is a file like any other: a full disk, a closed pipe or /dev/full makes a
// write fail, and a program that then exits 0 reports output it never gave.
#include <string_view>

namespace vora::posix {

// Writes the text and flushes standard output; false, with errno telling why, when any of
// it may not have arrived.
bool WriteStandardOutput(std::string_view text);

// "<program>: cannot write to standard output (<reason>)" on standard error; gives the exit
// code 1 for the caller to return.
int StandardOutputFailed(std::string_view program, int error);

}  // namespace vora::posix
