#include "viewer/trace/OpenTrace.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <ostream>

#include "platform/text/PrintableText.h"
#include "viewer/frame/MainFrame.h"
#include "viewer/trace/StillComing.h"
#include "visual/plot/PlotWindow.h"

struct OpenTrace::Opening {
    QPointer<QMdiSubWindow> window;
    std::string name;  // as the trace prints it
    bool paintSeen = false;
    bool painted = false;
    double longestMs = 0;
};

OpenTrace::OpenTrace(MainFrame& frame, std::ostream& out)
    : QObject(&frame), frame_(frame), out_(out) {
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
    timer_.start();
}

OpenTrace::~OpenTrace() = default;

void OpenTrace::Follow(const std::string& file) {
    for (QMdiSubWindow* window : frame_.Area()->subWindowList()) {
        if (MainFrame::FileOf(window) != file) {
            continue;
        }
        auto opening = std::make_unique<Opening>();
        opening->window = window;
        opening->name = vora::text::PrintableText(file);
        openings_.push_back(std::move(opening));
        // The chart is what the user opened the recording for: the rest of the window, its
        // frame, tabs and pages, may paint without it.
        for (QWidget* child : window->findChildren<QWidget*>()) {
            if (child->property(vora::visual::kChartRowsPendingProperty).isValid()) {
                child->installEventFilter(this);
            }
        }
        // A window shown again may be whole on the screen already: it is painted again.
        window->update();
        return;
    }
}

bool OpenTrace::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Paint) {
        return false;
    }
    bool seen = false;
    for (const std::unique_ptr<Opening>& opening : openings_) {
        if (opening->window && !opening->paintSeen &&
            opening->window->isAncestorOf(static_cast<QWidget*>(watched))) {
            opening->paintSeen = true;
            seen = true;
        }
    }
    // The paint that began here puts the chart, and the window around it, on the screen
    // before the loop turns again.
    if (seen) {
        QTimer::singleShot(0, this, [this] { ReportPaints(); });
    }
    return false;
}

void OpenTrace::ReportPaints() {
    for (const std::unique_ptr<Opening>& opening : openings_) {
        if (opening->paintSeen && !opening->painted) {
            opening->painted = true;
            out_ << "painted recording " << opening->name << std::endl;
        }
    }
}

void OpenTrace::Tick() {
    const auto now = std::chrono::steady_clock::now();
    // The first tick is the loop's first turn: what came before it is the start itself. A
    // recording shown since the last tick is charged the whole gap, the turn that showed it.
    if (started_) {
        const double gapMs = std::chrono::duration<double, std::milli>(now - last_).count();
        for (const std::unique_ptr<Opening>& opening : openings_) {
            opening->longestMs = std::max(opening->longestMs, gapMs);
        }
    }
    started_ = true;
    last_ = now;
    std::erase_if(openings_, [this](const std::unique_ptr<Opening>& opening) {
        if (!opening->window) {
            return true;  // closed before it was whole
        }
        if (!opening->painted || StillComing(*opening->window)) {
            return false;
        }
        out_ << "opened " << opening->name << " longest_stall_ms " << opening->longestMs
             << std::endl;
        return true;
    });
}
