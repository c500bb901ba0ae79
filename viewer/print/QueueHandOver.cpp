#include "viewer/print/QueueHandOver.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "viewer/print/PrintSpool.h"

namespace {

// A scheduler that takes longer than this to queue a local file will not take it.
constexpr std::chrono::milliseconds kDefaultAnswerBound{30000};
std::chrono::milliseconds answerBound = kDefaultAnswerBound;

// A queue that answers as usual takes a fraction of a second: a job printed just before the
// viewer ends still gets there, and a queue that hangs holds the end no longer than this.
constexpr int kClosingGraceMs = 3000;
// A print command that does not end when killed (a file system that does not answer) is left
// behind rather than holding the viewer's end.
constexpr int kEndWaitMs = 5000;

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

std::string CannotHandOver(const std::string& printer, const std::string& reason) {
    return "The printout cannot be handed to the printer \"" + printer + "\".\n" + reason;
}

}  // namespace

void SetQueueAnswerBound(std::chrono::milliseconds bound) {
    answerBound = bound > std::chrono::milliseconds::zero() ? bound : kDefaultAnswerBound;
}

std::string QueueDidNotAnswerText(const std::string& printer) {
    return "The print queue of the printer \"" + printer +
           "\" did not confirm the printout in time, and the viewer stopped waiting for it.\n"
           "The printout may still reach the printer: look at the print queue before printing "
           "again, or it may be printed twice.";
}

std::string StillHandingOverText(const std::string& printer) {
    return "The printout of this recording is still being handed to the printer \"" + printer +
           "\".\nPrint it again once that has ended, or it may be printed twice.";
}

std::string QueueHandOver::Start(std::unique_ptr<PrintSpool> spool, const PrintSettings& settings,
                                 const std::string& title, QObject* owner, Ended ended) {
    if (!spool || !spool->IsValid() || settings.printer.empty()) {
        return CannotHandOver(settings.printer, "There is no printout to hand over.");
    }
    auto* handOver = new QueueHandOver(std::move(spool), settings.printer, owner, std::move(ended));
    const std::string why = handOver->Begin(settings, title);
    if (!why.empty()) {
        delete handOver;
        return CannotHandOver(settings.printer, why);
    }
    return {};
}

std::string QueueHandOver::Pending(const QObject* owner) {
    for (const QueueHandOver* handOver : Live()) {
        if (owner && !handOver->reported_ && handOver->owner_ == owner) {
            return handOver->printer_;
        }
    }
    return {};
}

int QueueHandOver::Running() {
    return int(Live().size());
}

QueueHandOver::QueueHandOver(std::unique_ptr<PrintSpool> spool, std::string printer, QObject* owner,
                             Ended ended)
    : QObject(QCoreApplication::instance()),
      spool_(std::move(spool)),
      printer_(std::move(printer)),
      owner_(owner),
      ended_(std::move(ended)) {
    Live().push_back(this);
}

QueueHandOver::~QueueHandOver() {
    std::erase(Live(), this);
    if (lp_ != nullptr) {
        // Its end is this hand-over's end: nothing may run the reactions (or show a box) now.
        lp_->disconnect(this);
        if (lp_->state() != QProcess::NotRunning && !gaveUp_) {
            lp_->waitForFinished(kClosingGraceMs);
        }
        if (lp_->state() != QProcess::NotRunning) {
            lp_->kill();
            lp_->waitForFinished(kEndWaitMs);
        }
    }
    spool_.reset();
}

std::string QueueHandOver::Begin(const PrintSettings& settings, const std::string& title) {
    const QString lp = QStandardPaths::findExecutable("lp");
    if (lp.isEmpty()) {
        return "The print command lp is not installed.";
    }
    lp_ = new QProcess(this);
    lp_->setProcessChannelMode(QProcess::SeparateChannels);
    lp_->setStandardInputFile(QProcess::nullDevice());
    connect(lp_, &QProcess::finished, this, &QueueHandOver::OnFinished);
    lp_->start(lp, LpArguments(spool_->Printout(), settings, title));
    if (!lp_->waitForStarted()) {
        lp_->disconnect(this);
        return lp_->errorString().toStdString();
    }
    bound_ = new QTimer(this);
    bound_->setSingleShot(true);
    connect(bound_, &QTimer::timeout, this, &QueueHandOver::OnBoundPassed);
    bound_->start(answerBound);
    return {};
}

void QueueHandOver::OnFinished() {
    bound_->stop();
    // The printout holds the patient's name: it goes as soon as nothing reads it.
    spool_.reset();
    if (!reported_) {
        std::string error;
        if (lp_->exitStatus() != QProcess::NormalExit || lp_->exitCode() != 0) {
            const QString text = QString::fromLocal8Bit(lp_->readAllStandardError()).trimmed();
            error =
                CannotHandOver(printer_, text.isEmpty() ? std::string("The print command failed.")
                                                        : text.toStdString());
        }
        Report(error);
        return;
    }
    EndWhenDone();
}

void QueueHandOver::OnBoundPassed() {
    // The end comes through `finished`, once the command is gone and the folder can go.
    gaveUp_ = true;
    lp_->kill();
    Report(QueueDidNotAnswerText(printer_));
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
