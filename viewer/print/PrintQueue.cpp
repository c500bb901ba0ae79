/*
 * Hands a finished PDF to a print queue by running the system's lp command and waiting for it on
 * the calling thread. The settings become lp options for printer, title, copies, collation, sides
 * and colour. The call ends in one of four ways: lp cannot be found, lp cannot be started, lp does
 * not end within the bound and is killed, or lp exits; only a normal exit with code 0 counts as
 * success.
 */
#include "viewer/print/PrintQueue.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

// A scheduler that takes longer than this to queue a local file will not take it; the
// windows wait for it no longer.
constexpr int kSubmitTimeoutMs = 30000;

// Only the two two-sided values get their own option; kOneSided, and any other value, falls
// through to one-sided printing.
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

}  // namespace

bool SubmitToQueue(const std::string& pdf, const PrintSettings& settings, const std::string& title,
                   std::string* error) {
    const QString lp = QStandardPaths::findExecutable("lp");
    if (lp.isEmpty()) {
        *error = "The print command lp is not installed.";
        return false;
    }
    // Copies below 1 become 1, so 0 gives "-n 1". The "--" keeps a path that starts with "-" from
    // being read as an option.
    const QStringList arguments = {
        "-d", QString::fromStdString(settings.printer),
        "-t", QString::fromStdString(title),
        "-n", QString::number(std::max(1, settings.copies)),
        "-o", settings.collate ? "collate=true" : "collate=false",
        "-o", SidesOption(settings.sides),
        "-o", settings.colour ? "print-color-mode=color" : "print-color-mode=monochrome",
        "--", QString::fromStdString(pdf)};
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(lp, arguments);
    if (!process.waitForStarted()) {
        *error = process.errorString().toStdString();
        return false;
    }
    // On timeout the command is killed and then waited for, so it has ended before the error goes
    // back.
    if (!process.waitForFinished(kSubmitTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        *error = "The print queue did not answer.";
        return false;
    }
    // A crash counts as failure just as a non-zero exit does. The reason is lp's trimmed error
    // output, or a fixed text when lp wrote nothing.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString text = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        *error = text.isEmpty() ? "The print command failed." : text.toStdString();
        return false;
    }
    return true;
}
