#pragma once
// How a run of the viewer ends, as its exit code: the start's and the picture start's.

enum ViewerExitCode : int {
    kViewerExitSuccess = 0,         // a normal run, or a hand-over the running viewer took
    kViewerExitFatal = 1,           // a fatal error was reported
    kViewerExitNoDisplay = 2,       // no window can be opened here
    kViewerExitHandOverFailed = 3,  // the running viewer refused the files, did not answer in
                                    // time or cannot be reached, and will not open them
    kViewerExitNotShown = 4,        // a picture start showed no recording (StartupPicture)
};
