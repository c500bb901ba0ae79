#include "viewer/trace/PaintTrace.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWindow>
#include <ostream>

#include "viewer/frame/MainFrame.h"

PaintTrace::PaintTrace(MainFrame& frame, std::ostream& out)
    : QObject(&frame), frame_(frame), out_(out) {
    if (QWindow* window = frame.windowHandle()) {
        window->installEventFilter(this);
    }
}

bool PaintTrace::eventFilter(QObject* watched, QEvent* event) {
    // The window paints its widgets while it handles these; the paint is done when the
    // handling returns.
    if (event->type() != QEvent::Expose && event->type() != QEvent::UpdateRequest) {
        return false;
    }
    const QMdiSubWindow* current = frame_.Area()->currentSubWindow();
    const bool recording = current != nullptr && current->isVisible();
    if (windowPainted_ && (recordingPainted_ || !recording)) {
        return false;
    }
    static_cast<QObject*>(watched)->event(event);
    if (!windowPainted_) {
        out_ << "painted window" << std::endl;
        windowPainted_ = true;
    }
    if (recording && !recordingPainted_) {
        out_ << "painted recording" << std::endl;
        recordingPainted_ = true;
    }
    return true;
}
