#pragma once
// The directory dialog lives in a module of its own beside the program's libraries, loaded
// only when the directory mode starts: a "/noui" run, one process per file in a script,
// never loads the toolkit and the libraries it drags in.
#include <iosfwd>
#include <string>

// The module's one export, looked up by this name: runs the directory mode and gives the
// process exit code.
using RunDirectoryDialogFn = int (*)(int argc, char** argv);
inline constexpr char kRunDirectoryDialogEntry[] = "VorAnonRunDirectoryDialog";

// Loads `moduleFileName` from the program's lib folder and runs its directory mode. A module that
// cannot be loaded is said on `err` and gives kExitBadCommandLine, as a build without the
// dialog does.
int RunDirectoryDialogModule(const std::string& moduleFileName, int argc, char** argv,
                             std::ostream& err);
