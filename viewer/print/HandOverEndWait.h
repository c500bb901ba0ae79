#pragma once
// The viewer's end waits for the printouts still being handed to a print queue, so that a
// printout handed over just before the end reaches the queue. Whichever way the main window
// is closed (File > Exit, its close button, the window manager), it stays open and
// answering while a print command runs, its status bar says which recording's printout goes
// to which printer, and it closes itself once every hand-over has ended, each within the
// queue's bound. Once the wait lasts a second a box says the same and offers Keep Waiting
// (the default, also Escape) and End Now, which ends the viewer at once and may lose the
// printout. Closing the window again while it waits brings the box back. A recording shown
// while it waits (a later start's file) calls the end off: the window it was shown in stays.
// An end by a signal asks nobody: it waits for the print commands only.
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "viewer/print/QueueHandOver.h"

class QMainWindow;
class QTimer;

class HandOverEndWait : public QObject {
  public:
    explicit HandOverEndWait(QMainWindow& window);

    // Asked by the window's close: true when it may close now; else the wait has begun, and
    // the window is closed again once it is over.
    bool MayClose();
    // The end by a signal: `end` runs once no print command runs any more; nobody is asked,
    // and the window is not closed.
    void EndWithoutAsking(std::function<void()> end);
    // A recording was shown: a close that waits is called off, and the status bar says so.
    void CallOff();

    // The box that offers End Now; null while none is shown.
    QMessageBox* Box() const { return box_ && box_->isVisible() ? box_.data() : nullptr; }

  private:
    void Follow();
    void Ask();
    void ShowWhatIsAwaited(const std::vector<HandOverTarget>& handing);
    void CloseBox();
    void ShowStatus(const std::string& text);

    QMainWindow& window_;
    QTimer* poll_;
    QTimer* noticed_;
    QPointer<QMessageBox> box_;
    bool closing_ = false;
    bool endNow_ = false;
    std::function<void()> signalled_;
    std::string status_;
};
