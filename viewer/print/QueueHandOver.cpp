#include "viewer/print/QueueHandOver.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "platform/posix/TemporaryFileSweep.h"
#include "platform/text/LastLines.h"
#include "viewer/print/PrintSpool.h"

namespace {

// A scheduler that takes longer than this to queue a local file will not take it.
constexpr std::chrono::milliseconds kDefaultAnswerBound{30000};
std::chrono::milliseconds answerBound = kDefaultAnswerBound;

// A print command that does not end when killed (its file system does not answer) holds the
// end of its hand-over this long; QProcess's own end then waits for it up to 30 s more.
constexpr int kEndWaitMs = 5000;
// An error output of any length gives the box its last lines, which say what ended it.
constexpr size_t kReasonLines = 10;
constexpr qsizetype kReasonCharacters = 1000;

// Interface thread only.
std::vector<QueueHandOver*>& Live() {
    static std::vector<QueueHandOver*> live;
    return live;
}

const char* SidesOption(PrintSettings::Sides sides) {
    switch (sides) {
        case PrintSettings::Sides::kLongEdge:
            return "sides=two-sided-long-edge";
        case PrintSettings::Sides::kShortEdge:
            return "sides=two-sided-short-edge";
        case PrintSettings::Sides::kOneSided:
            break;
    }
    return "sides=one-sided";
}

QStringList LpArguments(const std::string& pdf, const PrintSettings& settings,
                        const std::string& title) {
    return {"-d", QString::fromStdString(settings.printer),
            "-t", QString::fromStdString(title),
            "-n", QString::number(std::max(1, settings.copies)),
            "-o", settings.collate ? "collate=true" : "collate=false",
            "-o", SidesOption(settings.sides),
            "-o", settings.colour ? "print-color-mode=color" : "print-color-mode=monochrome",
            "--", QString::fromStdString(pdf)};
}

// The end of the command's complaint: its last lines, at most so many characters, marked
// where something was left out before them. `output` is trimmed.
std::string LastLines(const QString& output) {
    QString kept =
        QString::fromStdString(vora::text::LastLines(output.toStdString(), kReasonLines));
    if (kept.size() > kReasonCharacters) {
        kept = kept.right(kReasonCharacters);
    }
    return (kept.size() < output.size() ? "\u2026\n" + kept : kept).toStdString();
}

std::string Quoted(const std::string& name) {
    return "\"" + name + "\"";
}

std::string PrintoutOf(const HandOverTarget& target) {
    return "The printout of " + Quoted(target.title);
}

}  // namespace

void SetQueueAnswerBound(std::chrono::milliseconds bound) {
    answerBound = bound > std::chrono::milliseconds::zero() ? bound : kDefaultAnswerBound;
}

std::string CannotHandOverText(const HandOverTarget& target, const std::string& reason) {
    return PrintoutOf(target) + " cannot be handed to the printer " + Quoted(target.printer) +
           ".\n" + reason;
}

std::string QueueDidNotAnswerText(const HandOverTarget& target) {
    return "The print queue of the printer " + Quoted(target.printer) +
           " did not confirm the printout of " + Quoted(target.title) +
           " in time, and the viewer stopped waiting for it.\n"
           "The printout may still reach the printer: look at the print queue before printing "
           "again, or it may be printed twice.";
}

std::string StillHandingOverSentence(const HandOverTarget& target) {
    return PrintoutOf(target) + " is still being handed to the printer " + Quoted(target.printer) +
           ".";
}

std::string StillHandingOverText(const HandOverTarget& target) {
    return StillHandingOverSentence(target) +
           "\nPrint it again once that has ended (the status bar says so), or it may be printed "
           "twice.";
}

std::string HandedOverText(const HandOverTarget& target) {
    return PrintoutOf(target) + " has been handed to the printer " + Quoted(target.printer) + ".";
}

std::string QueueHandOver::Start(std::unique_ptr<PrintSpool> spool, const PrintSettings& settings,
                                 const std::string& title, QObject* owner, Ended ended) {
    const HandOverTarget target{title, settings.printer};
    if (!spool || !spool->IsValid() || settings.printer.empty()) {
        return CannotHandOverText(target, "There is no printout to hand over.");
    }
    auto* handOver = new QueueHandOver(std::move(spool), target, owner, std::move(ended));
    const std::string why = handOver->Begin(settings);
    if (!why.empty()) {
        delete handOver;
        return CannotHandOverText(target, why);
    }
    return {};
}

std::optional<HandOverTarget> QueueHandOver::Pending(const QObject* owner) {
    for (const QueueHandOver* handOver : Live()) {
        if (owner && !handOver->reported_ && handOver->owner_ == owner) {
            return handOver->target_;
        }
    }
    return std::nullopt;
}

int QueueHandOver::Running() {
    return int(Live().size());
}

std::vector<HandOverTarget> QueueHandOver::StillHanding() {
    std::vector<HandOverTarget> handing;
    for (const QueueHandOver* handOver : Live()) {
        if (handOver->lp_ != nullptr && handOver->lp_->state() != QProcess::NotRunning) {
            handing.push_back(handOver->target_);
        }
    }
    return handing;
}

QueueHandOver::QueueHandOver(std::unique_ptr<PrintSpool> spool, HandOverTarget target,
                             QObject* owner, Ended ended)
    : QObject(QCoreApplication::instance()),
      spool_(std::move(spool)),
      target_(std::move(target)),
      owner_(owner),
      ended_(std::move(ended)) {
    Live().push_back(this);
}

QueueHandOver::~QueueHandOver() {
    std::erase(Live(), this);
    if (lp_ != nullptr) {
        // Its end is this hand-over's end: nothing may run the reactions (or show a box) now.
        // The viewer's end has waited for the command already, unless the user chose not to.
        lp_->disconnect(this);
        if (lp_->state() != QProcess::NotRunning) {
            lp_->kill();
            lp_->waitForFinished(kEndWaitMs);
        }
    }
    ForgetCommand();
    spool_.reset();
}

std::string QueueHandOver::Begin(const PrintSettings& settings) {
    const QString lp = QStandardPaths::findExecutable("lp");
    if (lp.isEmpty()) {
        return "The print command lp is not installed.";
    }
    lp_ = new QProcess(this);
    lp_->setProcessChannelMode(QProcess::SeparateChannels);
    lp_->setStandardInputFile(QProcess::nullDevice());
    lp_->setChildProcessModifier([] { ::setpgid(0, 0); });
    connect(lp_, &QProcess::finished, this, &QueueHandOver::OnFinished);
    // Whether the command could be started is heard later, as its end is: the interface
    // thread does not wait for the program to be loaded.
    connect(
        lp_, &QProcess::errorOccurred, this,
        [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart) {
                OnFailedToStart();
            }
        },
        Qt::QueuedConnection);
    lp_->start(lp, LpArguments(spool_->Printout(), settings, target_.title));
    if (lp_->processId() > 0) {
        commandSweep_ = vora::posix::RegisterChildProcess(static_cast<pid_t>(lp_->processId()));
    }
    bound_ = new QTimer(this);
    bound_->setSingleShot(true);
    connect(bound_, &QTimer::timeout, this, &QueueHandOver::OnBoundPassed);
    bound_->start(answerBound);
    return {};
}

void QueueHandOver::OnFinished() {
    std::string error;
    if (lp_->exitStatus() != QProcess::NormalExit || lp_->exitCode() != 0) {
        const QString text = QString::fromLocal8Bit(lp_->readAllStandardError()).trimmed();
        error = CannotHandOverText(
            target_, text.isEmpty() ? std::string("The print command failed.") : LastLines(text));
    }
    if (!CommandEnded(error)) {
        EndWhenDone();
    }
}

void QueueHandOver::OnFailedToStart() {
    CommandEnded(CannotHandOverText(target_, lp_->errorString().toStdString()));
}

bool QueueHandOver::CommandEnded(const std::string& error) {
    bound_->stop();
    ForgetCommand();
    // The printout holds the patient's name: it goes as soon as nothing reads it.
    spool_.reset();
    if (reported_) {
        return false;
    }
    Report(error);
    return true;
}

void QueueHandOver::ForgetCommand() {
    vora::posix::ForgetTemporaryFile(commandSweep_);
    commandSweep_ = -1;
}

void QueueHandOver::OnBoundPassed() {
    // The end comes through `finished`, once the command is gone and the folder can go.
    lp_->kill();
    Report(QueueDidNotAnswerText(target_));
}

void QueueHandOver::Report(const std::string& error) {
    reported_ = true;
    // The box may run the event loop: the command's end can come meanwhile, and the
    // hand-over is deleted only after this returns.
    if (ended_) {
        ended_(error);
    }
    reportDone_ = true;
    EndWhenDone();
}

void QueueHandOver::EndWhenDone() {
    if (reportDone_ && lp_->state() == QProcess::NotRunning) {
        spool_.reset();
        deleteLater();
    }
}
