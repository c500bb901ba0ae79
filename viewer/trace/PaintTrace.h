#pragma once
// For tests and benchmarks that follow a viewer process: writes "painted window" when the
// main window's first paint is done, and "painted recording" when the first paint that
// includes a recording window is done (the chart drawn), each once.
#include <QObject>
#include <iosfwd>

class MainFrame;

class PaintTrace : public QObject {
  public:
    // Follows the frame's window, which must exist (the frame shown).
    PaintTrace(MainFrame& frame, std::ostream& out);

    bool RecordingPainted() const { return recordingPainted_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    MainFrame& frame_;
    std::ostream& out_;
    bool windowPainted_ = false;
    bool recordingPainted_ = false;
};
