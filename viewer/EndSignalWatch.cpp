/*
 * Routes an end signal to the event loop: the pipe's write end goes to the signal handling, and a
 * socket notifier on the read end calls the frame's end wait with `end`.
 */
#include "viewer/EndSignalWatch.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>

#include "platform/posix/TemporaryFileSweep.h"
#include "viewer/frame/MainFrame.h"
#include "viewer/print/HandOverEndWait.h"

EndSignalWatch::EndSignalWatch(MainFrame& frame, std::function<void()> end)
    : frame_(frame), end_(std::move(end)) {
    int ends[2];
    // Without a pipe the notifier stays null, so the destructor has nothing to restore.
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    read_ = UniqueFd(ends[0]);
    write_ = UniqueFd(ends[1]);
    notifier_ = new QSocketNotifier(read_.get(), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &EndSignalWatch::OnSignal);
    vora::posix::DeferFirstEndSignal(write_.get());
}

EndSignalWatch::~EndSignalWatch() {
    if (notifier_ != nullptr) {
        vora::posix::DeferFirstEndSignal(-1);
    }
}

void EndSignalWatch::OnSignal() {
    char number = 0;
    // The read is non-blocking, so the loop drains every queued byte and stops at an empty pipe;
    // disabling the notifier keeps later bytes from starting the end again.
    while (::read(read_.get(), &number, 1) > 0) {
    }
    notifier_->setEnabled(false);
    frame_.EndWait().EndWithoutAsking(end_);
}
