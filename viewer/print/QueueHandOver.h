#pragma once
// Hands a finished printout to a print queue through the system's print command, with the
// job's title and the copies, collation, sides and colour of the settings, while the
// windows go on answering: the command runs beside the interface thread and its end is
// heard there. A queue that does not take the job within the bound is given up on; the
// job may have reached it all the same, and the box says so.
//
// The printout's private folder belongs to the hand-over until the print command has ended
// or been given up on; then it goes. When the viewer ends meanwhile, a command that is
// still running gets a short grace to finish, is ended and the folder goes with it; SIGTERM,
// SIGINT and SIGHUP remove the folder as PrintSpool says.
#include <QObject>
#include <QPointer>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Prompt.h"

class PrintSpool;
class QProcess;
class QTimer;

// How long a queue may take to accept a local file before the viewer stops waiting for
// it: 30 seconds unless a test says otherwise.
void SetQueueAnswerBound(std::chrono::milliseconds bound);

class QueueHandOver : public QObject {
  public:
    // How a hand-over ended: empty when the queue took the job, else the text for the box.
    using Ended = std::function<void(const std::string& error)>;

    // Starts handing `spool`'s printout to the queue of `settings` and returns at once:
    // empty, and `ended` hears the outcome later on the interface thread; or the reason the
    // print command could not start, and nothing runs. `owner` (a window, or null) is the
    // one whose hand-over Pending() finds. The hand-over deletes itself when it is over; it
    // also ends with the application object, whose child it is, without calling `ended`.
    static std::string Start(std::unique_ptr<PrintSpool> spool, const PrintSettings& settings,
                             const std::string& title, QObject* owner, Ended ended);
    // The printer that a hand-over of `owner` is still going to; empty when none is.
    static std::string Pending(const QObject* owner);
    // How many hand-overs have not ended yet, their print commands or folders included.
    static int Running();

    ~QueueHandOver() override;

  private:
    QueueHandOver(std::unique_ptr<PrintSpool> spool, std::string printer, QObject* owner,
                  Ended ended);
    std::string Begin(const PrintSettings& settings, const std::string& title);
    void OnFinished();
    void OnBoundPassed();
    // Tells `ended_` once.
    void Report(const std::string& error);
    // Deletes the hand-over once it has reported and its command has gone.
    void EndWhenDone();

    std::unique_ptr<PrintSpool> spool_;
    std::string printer_;
    QPointer<QObject> owner_;
    Ended ended_;
    QProcess* lp_ = nullptr;   // a child of the hand-over
    QTimer* bound_ = nullptr;  // a child of the hand-over
    bool reported_ = false;    // Pending() no longer finds it
    bool reportDone_ = false;  // `ended_` has returned
    bool gaveUp_ = false;
};

// The box's text when the queue did not take the job in time.
std::string QueueDidNotAnswerText(const std::string& printer);
// The box's text for a Print while the window's printout is still being handed over.
std::string StillHandingOverText(const std::string& printer);
