/*
 * Runs a desktop program found in the search path as a QProcess that nothing owns, and reports how
 * it ended through `done` exactly once. Standard error is gathered into a shared string that keeps
 * only its last kKeptBytes bytes. When the process finishes, an abnormal exit or a nonzero code
 * becomes the failure text, followed by the last lines it wrote. A start failure is reported
 * through errorOccurred instead. Both paths go through `finish`, which empties the shared callback
 * holder on first use, so a second signal finds nothing to call.
 */
#include "platform/mail/DesktopCommand.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <memory>

#include "platform/text/LastLines.h"
#include "platform/text/PrintableText.h"

namespace vora::desktop {

namespace {

// What a box can show of a command's complaint: its last few lines. Only the end of what it
// writes is kept, however much that is.
constexpr size_t kReasonLines = 5;
// Bounds the gathered standard error: after 5000 bytes have arrived, the erase below keeps the
// last 4096.
constexpr size_t kKeptBytes = 4096;

std::string Named(const std::string& program) {
    // The name passes through PrintableText before it becomes part of a message for a box.
    return "The command " + vora::text::PrintableText(program);
}

}  // namespace

void RunDesktopCommand(const std::string& program, const std::vector<std::string>& arguments,
                       CommandDone done) {
    // An empty path means no executable was found; this is reported synchronously, before any
    // process exists, so `done` runs inside this call.
    const QString path = QStandardPaths::findExecutable(QString::fromStdString(program));
    if (path.isEmpty()) {
        done(Named(program) + " is not installed.");
        return;
    }
    // Unowned on purpose (see the header); it deletes itself once it has ended.
    auto* process = new QProcess;
    // Only standard output is forwarded to ours; standard error stays on the channel that the
    // readyReadStandardError slot reads.
    process->setProcessChannelMode(QProcess::ForwardedOutputChannel);
    // The command reads from the null device, never from our own standard input.
    process->setStandardInputFile(QProcess::nullDevice());
    // Shared so that both slots append to one string that outlives this function.
    auto errors = std::make_shared<std::string>();
    QObject::connect(process, &QProcess::readyReadStandardError, [process, errors] {
        *errors += process->readAllStandardError().toStdString();
        if (errors->size() > kKeptBytes) {
            errors->erase(0, errors->size() - kKeptBytes);
        }
    });
    // One report per run, whichever signal comes first.
    auto report = std::make_shared<CommandDone>(std::move(done));
    // Disconnecting first stops any further slot of this process from running; deleteLater is used
    // because `finish` runs inside one of the process's own signals.
    auto finish = [process, report](const std::string& failure) {
        process->disconnect();
        process->deleteLater();
        if (*report) {
            // The callback is moved out and the holder cleared before the call, so a re-entrant
            // `finish` finds the holder empty.
            const CommandDone callback = std::move(*report);
            *report = nullptr;
            callback(failure);
        }
    };
    QObject::connect(process, &QProcess::finished,
                     [process, program, errors, finish](int code, QProcess::ExitStatus status) {
                         *errors += process->readAllStandardError().toStdString();
                         std::string failure;
                         // A crash exit ignores the exit code; a normal exit with code 0 leaves
                         // `failure` empty, which means success.
                         if (status != QProcess::NormalExit) {
                             failure = Named(program) + " was ended by a signal.";
                         } else if (code != 0) {
                             failure = Named(program) + " failed with exit code " +
                                       std::to_string(code) + ".";
                         }
                         const std::string said = vora::text::LastLines(*errors, kReasonLines);
                         // What the command wrote is added only to a failure; after a clean exit
                         // its standard error is dropped.
                         if (!failure.empty() && !said.empty()) {
                             failure += "\n" + vora::text::PrintableMessage(said);
                         }
                         finish(failure);
                     });
    QObject::connect(process, &QProcess::errorOccurred,
                     [process, program, finish](QProcess::ProcessError error) {
                         // Only a start failure is reported here, because Qt emits no `finished`
                         // for it; other errors are left to the `finished` slot.
                         if (error == QProcess::FailedToStart) {
                             finish(Named(program) + " could not be started: " +
                                    process->errorString().toStdString());
                         }
                     });
    // Each string becomes exactly one argument; no shell splits or interprets it.
    QStringList list;
    for (const std::string& argument : arguments) {
        list << QString::fromStdString(argument);
    }
    // Starts asynchronously and returns at once; the outcome arrives through the slots above.
    process->start(path, list);
}

}  // namespace vora::desktop
