#pragma once
// A test program started under nohup inherits hangups ignored, and the temporary-file sweep
// rightly leaves a signal that was ignored at its start alone. Tests of what a hangup does
// include this, so that they begin with the hangup at its default wherever they are run.
#include <csignal>

namespace vora::testing {

inline const bool kHangupAtItsDefault = std::signal(SIGHUP, SIG_DFL) != SIG_ERR;

}  // namespace vora::testing
