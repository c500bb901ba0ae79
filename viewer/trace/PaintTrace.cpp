#include "viewer/trace/PaintTrace.h"

#include <QEvent>
#include <QWindow>
#include <ostream>

#include "viewer/frame/MainFrame.h"

PaintTrace::PaintTrace(MainFrame& frame, std::ostream& out) : QObject(&frame), out_(out) {
    if (QWindow* window = frame.windowHandle()) {
        window->installEventFilter(this);
    }
}

bool PaintTrace::eventFilter(QObject* watched, QEvent* event) {
    // The window paints its widgets while it handles these; the paint is done when the
    // handling returns.
    if (windowPainted_ ||
        (event->type() != QEvent::Expose && event->type() != QEvent::UpdateRequest)) {
        return false;
    }
    static_cast<QObject*>(watched)->event(event);
    out_ << "painted window" << std::endl;
    windowPainted_ = true;
    watched->removeEventFilter(this);
    return true;
}
