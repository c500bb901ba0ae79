/*
 * Two timers drive the wait: poll_ checks every tenth of a second what is still being handed over,
 * and the single-shot noticed_ opens the End Now box after a second. MayClose starts the wait,
 * Follow closes the window once no print command runs, and CallOff ends the wait. EndWithoutAsking
 * uses the same poll. closing_ marks a user close under way, endNow_ lets the next close through,
 * and signalled_ holds a signal's end.
 */
#include "viewer/print/HandOverEndWait.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include "platform/text/PrintableText.h"

namespace {

// A queue that answers as usual takes a fraction of a second: a wait this long is one the
// user notices.
constexpr int kNoticedMs = 1000;
constexpr int kFollowMs = 100;

constexpr char kEndCalledOff[] =
    "The viewer goes on: a recording was shown while it waited to end. Exit ends it.";

std::string Quoted(const std::string& name) {
    return "\"" + name + "\"";
}

// Example: printouts A to P1 and B to P2 give a text ending in: "A" to "P1", "B" to "P2".
std::string WaitingForHandOverText(const std::vector<HandOverTarget>& handing) {
    if (handing.size() == 1) {
        return "The viewer ends once the printout of " + Quoted(handing[0].title) +
               " has been handed to the printer " + Quoted(handing[0].printer) + ".";
    }
    std::string text = "The viewer ends once these printouts have been handed over:";
    for (size_t i = 0; i < handing.size(); ++i) {
        text +=
            (i == 0 ? " " : ", ") + Quoted(handing[i].title) + " to " + Quoted(handing[i].printer);
    }
    return text + ".";
}

std::string EndWhileHandingOverText(const std::vector<HandOverTarget>& handing) {
    std::string text;
    for (const HandOverTarget& target : handing) {
        text += StillHandingOverSentence(target) + "\n";
    }
    return text + (handing.size() == 1
                       ? "The viewer ends once it has been handed over. If the viewer ends now, "
                         "the printout may not reach the printer."
                       : "The viewer ends once they have been handed over. If the viewer ends "
                         "now, the printouts may not reach their printers.");
}

}  // namespace

HandOverEndWait::HandOverEndWait(QMainWindow& window)
    : QObject(&window), window_(window), poll_(new QTimer(this)), noticed_(new QTimer(this)) {
    poll_->setInterval(kFollowMs);
    connect(poll_, &QTimer::timeout, this, &HandOverEndWait::Follow);
    noticed_->setSingleShot(true);
    noticed_->setInterval(kNoticedMs);
    connect(noticed_, &QTimer::timeout, this, &HandOverEndWait::Ask);
}

bool HandOverEndWait::MayClose() {
    // End Now, or no print command running, lets the close through and clears any wait that was
    // under way.
    if (endNow_ || QueueHandOver::Running() == 0) {
        closing_ = false;
        noticed_->stop();
        CloseBox();
        return true;
    }
    // A second close while waiting does not restart the timers; it brings up or raises the box at
    // once.
    if (closing_) {
        Ask();
        return false;
    }
    closing_ = true;
    ShowWhatIsAwaited(QueueHandOver::StillHanding());
    poll_->start();
    noticed_->start();
    return false;
}

void HandOverEndWait::EndWithoutAsking(std::function<void()> end) {
    // Unlike MayClose, this leaves closing_ alone, so Follow neither closes the window nor opens
    // the box on its account.
    signalled_ = std::move(end);
    ShowWhatIsAwaited(QueueHandOver::StillHanding());
    poll_->start();
    // Followed at once: with nothing being handed over, the end runs now rather than after the
    // first tick.
    Follow();
}

void HandOverEndWait::CallOff() {
    if (!closing_) {
        return;
    }
    closing_ = false;
    noticed_->stop();
    CloseBox();
    // A pending end by signal still needs the poll, so the poll keeps running.
    if (!signalled_) {
        poll_->stop();
    }
    ShowStatus(kEndCalledOff);
}

void HandOverEndWait::Follow() {
    const std::vector<HandOverTarget> handing = QueueHandOver::StillHanding();
    if (signalled_ && handing.empty()) {
        poll_->stop();
        // signalled_ is emptied before the call, so the end runs once even if Follow is reached
        // again.
        std::exchange(signalled_, {})();
        return;
    }
    if (!closing_) {
        return;
    }
    // A box that tells how a hand-over ended is answered before the window goes.
    if (QueueHandOver::Running() == 0) {
        poll_->stop();
        window_.close();
        return;
    }
    // Commands still running with nothing left to hand over have no printout to lose, so the End
    // Now box is withdrawn while the window waits for them.
    if (handing.empty()) {
        CloseBox();
    }
    ShowWhatIsAwaited(handing);
}

void HandOverEndWait::Ask() {
    const std::vector<HandOverTarget> handing = QueueHandOver::StillHanding();
    if (!closing_ || handing.empty()) {
        return;
    }
    if (QMessageBox* shown = Box()) {
        shown->raise();
        shown->activateWindow();
        return;
    }
    // A box answered a moment ago is closed and goes on its own.
    box_ = new QMessageBox(
        QMessageBox::Question, "Print",
        QString::fromStdString(vora::text::PrintableMessage(EndWhileHandingOverText(handing))),
        QMessageBox::NoButton, &window_);
    box_->setTextFormat(Qt::PlainText);  // names are never markup
    // Deleting the box on close sets the QPointer box_ to null, so the next Ask builds a fresh
    // box.
    box_->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* keep = box_->addButton("Keep Waiting", QMessageBox::AcceptRole);
    QPushButton* endNow = box_->addButton("End Now", QMessageBox::DestructiveRole);
    box_->setDefaultButton(keep);
    box_->setEscapeButton(keep);
    connect(box_, &QMessageBox::buttonClicked, this, [this, endNow](QAbstractButton* button) {
        if (button == endNow) {
            endNow_ = true;
            // The window closes on the next turn of the event loop, after the click is handled;
            // endNow_ makes MayClose agree.
            QTimer::singleShot(0, &window_, [this] { window_.close(); });
        }
    });
    // Window-modal and not waited for: the window goes on painting and the end goes on
    // following the print commands.
    box_->open();
}

void HandOverEndWait::ShowWhatIsAwaited(const std::vector<HandOverTarget>& handing) {
    if (handing.empty()) {
        return;
    }
    ShowStatus(WaitingForHandOverText(handing));
    if (box_) {
        const QString text =
            QString::fromStdString(vora::text::PrintableMessage(EndWhileHandingOverText(handing)));
        if (box_->text() != text) {
            box_->setText(text);
        }
    }
}

void HandOverEndWait::ShowStatus(const std::string& text) {
    // Shown again only when it changes: a menu entry's tip may take its place meanwhile.
    if (text != status_) {
        status_ = text;
        window_.statusBar()->showMessage(
            QString::fromStdString(vora::text::PrintableMessage(text)));
    }
}

void HandOverEndWait::CloseBox() {
    if (box_) {
        box_->close();
    }
}
