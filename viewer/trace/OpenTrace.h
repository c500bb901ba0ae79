#pragma once
// For tests and benchmarks that follow a viewer process opening recordings: for each
// recording the frame shows (given at the start or handed over later), writes
//   "painted recording <file>"                 once a paint of its chart is done, and
//   "opened <file> longest_stall_ms <ms>"      once, after that, nothing in its window is
//                                              still being made or still to be begun (an
//                                              event-log page, the rows of a chart),
// where <ms> is the longest gap between the ticks of a 5 ms timer (how long the window
// stood frozen at worst) since the recording was shown, the turn that showed it included.
// The timer starts with the event loop: what comes before its first turn is the start.
// Names are written as PrintableText gives them, one on one line.
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class MainFrame;
class QMdiSubWindow;

class OpenTrace : public QObject {
  public:
    OpenTrace(MainFrame& frame, std::ostream& out);
    ~OpenTrace() override;

    // Follows the window of `file` (as the frame identifies it), shown just now.
    void Follow(const std::string& file);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Opening;

    void Tick();
    void ReportPaints();

    MainFrame& frame_;
    std::ostream& out_;
    QTimer timer_;
    std::chrono::steady_clock::time_point last_;
    bool started_ = false;
    std::vector<std::unique_ptr<Opening>> openings_;
};
