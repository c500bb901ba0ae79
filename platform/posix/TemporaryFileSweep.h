#pragma once
// Temporary files that a process ended by SIGTERM, SIGINT or SIGHUP must not leave behind.
// A writer registers the name of its temporary file while the file exists under it and
// forgets it once the file is renamed into place or removed. The first registration installs
// a handler for the three signals (where the program has left them at their default): it
// removes every registered file and then ends the process by the same signal, so the parent
// still sees what ended it. A handler the program set itself is kept and called afterwards;
// an ignored signal stays ignored.
//
// A private folder that a child process writes into is registered with the child: the
// handler first ends the child (SIGKILL) and waits for it, so that nothing is written after
// the sweep, then removes the files, then empties and removes the folders.
//
// A program with an orderly end of its own (the viewer waits for the printouts it is handing
// to a print queue) takes the first of the three signals itself: the handler only writes the
// signal's number to the program's pipe, and a second one sweeps and ends the process as
// above, so that a program that cannot end in order still ends.
#include <sys/types.h>

namespace vora::posix {

// A slot for ForgetTemporaryFile, or -1 when the name cannot be held (too long, or too many
// files at once): the file is then written as before, only not swept by a signal.
int RegisterTemporaryFile(const char* path);
// A folder whose files (not its subfolders) and itself are removed; a slot or -1 as above.
int RegisterTemporaryFolder(const char* path);
// A child process of this one that is ended and reaped before the files are removed; a slot
// or -1. A slot whose process has already been reaped is left alone.
int RegisterChildProcess(pid_t pid);
// After the file's rename or removal, the folder's removal or the child's end: a signal
// from now on leaves it alone. Takes a slot of any of the three kinds.
void ForgetTemporaryFile(int slot);

// From now on the first SIGTERM, SIGINT or SIGHUP writes its number (one byte) to `fd` and
// sweeps nothing; -1 gives every signal back to the sweep. A new `fd` waits for a new first
// signal.
void DeferFirstEndSignal(int fd);
// The signal that DeferFirstEndSignal took, 0 while none came.
int DeferredEndSignal();
// Ends the process by `signal` with its default action, so the parent sees what ended it.
void EndBySignal(int signal);

}  // namespace vora::posix
