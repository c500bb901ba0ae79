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

}  // namespace vora::posix
