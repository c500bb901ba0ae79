#pragma once
// A write past the file-size limit (ulimit -f) raises SIGXFSZ, whose default action ends the
// process at once: windows gone, no message, a half-written temporary file left. Every
// program that writes files calls this first thing in main, so that such a write fails with
// EFBIG instead and the writer reports "File too large" with the file's name like any other
// write failure.
//
// The signal is caught by a handler that does nothing rather than set to SIG_IGN: an ignored
// signal stays ignored in the programs this one starts (the print command, the mail
// composer), a caught one is back at its default there.
namespace vora::posix {

void CatchFileSizeSignal();

}  // namespace vora::posix
