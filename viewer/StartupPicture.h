#pragma once
// The viewer's picture start, for running it where nobody watches (a server, the tests):
// with VORA_VIEWER_PICTURE naming a PNG file, the viewer runs on its own (no hand-over to a
// running one), writes its boxes to standard error instead of showing them, opens the files
// of its command line, waits until its main window is shown, saves a picture of it when it
// shows a recording, prints the picture's path and the window's title, and ends.
#include <iosfwd>
#include <string>

class MainFrame;
class StreamPrompt;

// Takes the picture of the frame (once it is shown, or after a bounded wait) and writes
// "picture: <file>" and "title: <title>" to `out`; when no recording window shows a
// recording, no picture is taken and only the title is written. Then closes the frame. 0
// when the picture was saved and `boxes` showed no error box until then (a window layout
// that cannot be saved on the close is a box, no other code); 4 otherwise.
int TakeStartupPicture(MainFrame& frame, const std::string& file, const StreamPrompt& boxes,
                       std::ostream& out);
