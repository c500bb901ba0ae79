#pragma once
// For benchmarks that follow a viewer process opening a recording: from the first turn of
// the event loop, the longest gap between the ticks of a 5 ms timer (how long the window
// stood frozen at worst), until the recording window has painted and nothing in the main
// window is still being made (an event-log page in pieces, the rows of a chart); then
// writes "opened longest_stall_ms <ms>" once.
#include <QObject>
#include <QTimer>

#include <chrono>
#include <iosfwd>

class MainFrame;
class PaintTrace;

class OpenTrace : public QObject {
  public:
    // Follows the frame and what paints reports; starts with the event loop.
    OpenTrace(MainFrame& frame, const PaintTrace& paints, std::ostream& out);

  private:
    void Tick();
    bool Opened() const;

    MainFrame& frame_;
    const PaintTrace& paints_;
    std::ostream& out_;
    QTimer timer_;
    std::chrono::steady_clock::time_point last_;
    bool started_ = false;
    double longestMs_ = 0;
};
