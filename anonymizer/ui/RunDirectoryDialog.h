#pragma once
// The directory mode as a program: the application object, the dialog, and its end. The
// single-file mode never comes here, so it needs no display.

// The process exit code: 0 once the dialog has closed, 2 when no display can be opened.
int RunDirectoryDialog(int argc, char** argv);
