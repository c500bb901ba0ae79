#include "platform/mail/XdgEmailComposer.h"

#include <QProcess>
#include <memory>

void XdgEmailComposer::Compose(const MailMessage& message, std::function<void(MailResult)> done) {
    // Unowned on purpose: a hand-over still running when the viewer ends is left to finish
    // (killing it could take the user's half-written mail with it). It deletes itself once
    // it has ended.
    auto* process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    // One report per run, whichever signal comes first.
    auto report = std::make_shared<std::function<void(MailResult)>>(std::move(done));
    auto finish = [process, report](MailResult result) {
        process->disconnect();
        process->deleteLater();
        if (*report) {
            const auto callback = std::move(*report);
            *report = nullptr;
            callback(result);
        }
    };
    QObject::connect(process, &QProcess::finished, [finish](int code, QProcess::ExitStatus status) {
        finish(status == QProcess::NormalExit && code == 0 ? MailResult::kHandedOver
                                                           : MailResult::kFailed);
    });
    QObject::connect(process, &QProcess::errorOccurred, [finish](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            finish(MailResult::kFailed);
        }
    });
    process->start(QString::fromStdString(program_),
                   {"--subject", QString::fromStdString(message.subject), "--body",
                    QString::fromStdString(message.body), "--attach",
                    QString::fromStdString(message.attachment)});
}

MailComposer& DefaultMailComposer() {
    static XdgEmailComposer composer;
    return composer;
}
