#pragma once
// For tests and benchmarks that follow a viewer process: writes "painted window" once the
// main window's first paint is done. The recordings' own paints are OpenTrace's.
#include <QObject>
#include <iosfwd>

class MainFrame;

class PaintTrace : public QObject {
  public:
    // Follows the frame's window, which must exist (the frame shown).
    PaintTrace(MainFrame& frame, std::ostream& out);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::ostream& out_;
    bool windowPainted_ = false;
};
