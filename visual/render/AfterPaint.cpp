#include "visual/render/AfterPaint.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace vora::visual {

namespace {

// Watches the window for the event that paints it and runs the job in the turn after.
class PaintWatch final : public QObject {
  public:
    PaintWatch(QWidget* widget, QWindow* window, std::function<void()> job)
        : QObject(widget), window_(window), job_(std::move(job)) {
        window->installEventFilter(this);
        QTimer::singleShot(kLongestWaitMs, this, [this] { Run(); });
        // A paint is asked for, so one comes even when nothing else changes.
        widget->update();
    }

    bool eventFilter(QObject*, QEvent* event) override {
        const bool paints = event->type() == QEvent::UpdateRequest ||
                            (event->type() == QEvent::Expose && window_ && window_->isExposed());
        // Posted now, the job runs once this event and the paint it makes are done.
        if (paints)
            QTimer::singleShot(0, this, [this] { Run(); });
        return false;
    }

  private:
    void Run() {
        if (!job_)
            return;
        if (window_)
            window_->removeEventFilter(this);
        const std::function<void()> job = std::move(job_);
        job_ = nullptr;
        deleteLater();
        job();
    }

    QPointer<QWindow> window_;
    std::function<void()> job_;
};

bool PagesAfterPaint(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        if (widget->property(kPagesAfterPaintProperty).toBool())
            return true;
    }
    return false;
}

}  // namespace

void RunAfterNextPaint(QWidget* widget, std::function<void()> job) {
    // Where the widget is, and whether it is shown, is known once the turn that made it is over.
    QTimer::singleShot(0, widget, [widget, job = std::move(job)]() mutable {
        QWindow* window = widget->isVisible() && PagesAfterPaint(widget)
                              ? widget->window()->windowHandle()
                              : nullptr;
        if (window)
            new PaintWatch(widget, window, std::move(job));
        else
            job();
    });
}

}  // namespace vora::visual
