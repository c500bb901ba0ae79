#pragma once
// Temporary files that a process ended by SIGTERM, SIGINT or SIGHUP must not leave behind.
// A writer registers the name of its temporary file while the file exists under it and
// forgets it once the file is renamed into place or removed. The first registration installs
// a handler for the three signals (where the program has left them at their default): it
// removes every registered file and then ends the process by the same signal, so the parent
// still sees what ended it. A handler the program set itself is kept and called afterwards;
// an ignored signal stays ignored.
namespace vora::posix {

// A slot for ForgetTemporaryFile, or -1 when the name cannot be held (too long, or too many
// files at once): the file is then written as before, only not swept by a signal.
int RegisterTemporaryFile(const char* path);
// After the file's rename or removal: a signal from now on leaves that name alone.
void ForgetTemporaryFile(int slot);

}  // namespace vora::posix
