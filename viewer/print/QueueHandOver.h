#pragma once
// Hands a finished printout to a print queue through the system's print command, with the
// job's title and the copies, collation, sides and colour of the settings, while the
// windows go on answering: the command runs beside the interface thread and its end is
// heard there. A queue that does not take the job within the bound is given up on; the
// job may have reached it all the same, and the box says so.
//
// The printout's private folder belongs to the hand-over until the print command has ended
// or been given up on; then it goes. The viewer's end waits for the print commands
// (HandOverEndWait); a hand-over still running when the application object goes (the user
// chose to end at once) has its command ended and its folder removed. A signal that ends
// the viewer at once ends the command and removes the folder as PrintSpool says. The command
// runs in a process group of its own: a Ctrl+C meant for the viewer does not reach it.
#include <QObject>
#include <QPointer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Prompt.h"

class PrintSpool;
class QProcess;
class QTimer;

// How long a queue may take to accept a local file before the viewer stops waiting for
// it: 30 seconds unless a test says otherwise.
void SetQueueAnswerBound(std::chrono::milliseconds bound);

// What a hand-over is doing: the recording's printout (its job title) and the printer.
struct HandOverTarget {
    std::string title;
    std::string printer;

    friend bool operator==(const HandOverTarget&, const HandOverTarget&) = default;
};

class QueueHandOver : public QObject {
  public:
    // How a hand-over ended: empty when the queue took the job, else the text for the box.
    using Ended = std::function<void(const std::string& error)>;

    // Starts handing `spool`'s printout to the queue of `settings` and returns at once:
    // empty, and `ended` hears the outcome later on the interface thread (a command that
    // cannot be started included); or the reason there is nothing to start, and nothing
    // runs. `owner` (a window, or null) is the one whose hand-over Pending() finds. The
    // hand-over deletes itself when it is over; it also ends with the application object,
    // whose child it is, without calling `ended`.
    static std::string Start(std::unique_ptr<PrintSpool> spool, const PrintSettings& settings,
                             const std::string& title, QObject* owner, Ended ended);
    // The hand-over of `owner` that has not been reported yet; nothing when none is.
    static std::optional<HandOverTarget> Pending(const QObject* owner);
    // How many hand-overs have not ended yet, their print commands, folders and boxes
    // included.
    static int Running();
    // The hand-overs whose print command still runs, oldest first.
    static std::vector<HandOverTarget> StillHanding();

    ~QueueHandOver() override;

  private:
    QueueHandOver(std::unique_ptr<PrintSpool> spool, HandOverTarget target, QObject* owner,
                  Ended ended);
    std::string Begin(const PrintSettings& settings);
    void OnFinished();
    void OnFailedToStart();
    // The command has ended or never started: the printout goes, and `error` is reported
    // unless the hand-over has been already. True when it was reported now.
    bool CommandEnded(const std::string& error);
    // The signal handler no longer ends the command.
    void ForgetCommand();
    void OnBoundPassed();
    // Tells `ended_` once.
    void Report(const std::string& error);
    // Deletes the hand-over once it has reported and its command has gone.
    void EndWhenDone();

    std::unique_ptr<PrintSpool> spool_;
    HandOverTarget target_;
    QPointer<QObject> owner_;
    Ended ended_;
    QProcess* lp_ = nullptr;   // a child of the hand-over
    QTimer* bound_ = nullptr;  // a child of the hand-over
    bool reported_ = false;    // Pending() no longer finds it
    bool reportDone_ = false;  // `ended_` has returned
    int commandSweep_ = -1;
};

// The box's text when the print command cannot take the printout, with its reason.
std::string CannotHandOverText(const HandOverTarget& target, const std::string& reason);
// The box's text when the queue did not take the job in time.
std::string QueueDidNotAnswerText(const HandOverTarget& target);
// The box's text for a Print while the window's printout is still being handed over.
std::string StillHandingOverText(const HandOverTarget& target);
// "The printout of "T" is still being handed to the printer "P"."
std::string StillHandingOverSentence(const HandOverTarget& target);
// The status bar's text once the queue has taken the printout.
std::string HandedOverText(const HandOverTarget& target);
