#include "viewer/trace/OpenTrace.h"

#include <QWidget>

#include <algorithm>
#include <ostream>

#include "viewer/frame/MainFrame.h"
#include "viewer/trace/PaintTrace.h"
#include "viewer/trace/StillComing.h"

OpenTrace::OpenTrace(MainFrame& frame, const PaintTrace& paints, std::ostream& out)
    : QObject(&frame), frame_(frame), paints_(paints), out_(out) {
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
    timer_.start();
}

void OpenTrace::Tick() {
    const auto now = std::chrono::steady_clock::now();
    // The first tick is the loop's first turn: what came before it is the start itself.
    if (started_) {
        longestMs_ =
            std::max(longestMs_, std::chrono::duration<double, std::milli>(now - last_).count());
    }
    started_ = true;
    last_ = now;
    if (Opened()) {
        timer_.stop();
        out_ << "opened longest_stall_ms " << longestMs_ << std::endl;
    }
}

bool OpenTrace::Opened() const {
    if (!paints_.RecordingPainted()) {
        return false;
    }
    return !StillComing(frame_);
}
