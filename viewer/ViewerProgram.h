#pragma once
// The viewer's start: become the running viewer of this user and session, or hand the
// arguments to the one running; then check the display, create the application and the
// main frame, open the files of the command line and run until the frame closes.
#include <functional>
#include <iosfwd>
#include <memory>

class MainFrame;
class Prompt;
class RecordingWindowFactory;

int RunViewer(int argc, char** argv);

// The frame as the start creates it; a frame that cannot be created (an exception from its
// construction) is reported with the fatal box "Main window creation failed" and gives
// null.
using MainFrameCreator = std::function<std::unique_ptr<MainFrame>()>;
class FatalErrorBoxes;
std::unique_ptr<MainFrame> CreateMainFrame(const MainFrameCreator& create, FatalErrorBoxes& fatal);

// A normal start's run once the frame is shown: the event loop until the frame closes, however
// many commands are still queued then (a window shown after the close does not keep the viewer
// running). A window layout that could not be saved is written to `err` as well as shown.
// SIGTERM, SIGINT and SIGHUP end the loop too, once the print commands have ended
// (EndSignalWatch). The exit code: 0.
int RunUntilClosed(MainFrame& frame, std::ostream& err);
