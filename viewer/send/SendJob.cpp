#include "viewer/send/SendJob.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProgressDialog>
#include <chrono>
#include <optional>

#include "platform/mail/XdgEmailComposer.h"
#include "platform/posix/ProgramModulePath.h"
#include "viewer/send/CopyFileName.h"
#include "viewer/send/SendFolder.h"

namespace {

constexpr char kAnonymizerFileName[] = "voranonymizer";

// A name the process would receive changed (bytes that are not text in the locale) is
// refused rather than passed on as some other file's name.
std::optional<QString> AsArgument(const std::string& path) {
    const QByteArray bytes = QByteArray::fromStdString(path);
    const QString text = QFile::decodeName(bytes);
    if (QFile::encodeName(text) != bytes) {
        return std::nullopt;
    }
    return text;
}

// Only what the anonymizer itself wrote counts: a regular file with something in it.
bool HoldsCopy(const std::filesystem::path& copy) {
    struct stat info {};
    return ::lstat(copy.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
}

std::string Subject(const std::string& copyName) {
    std::string subject = kSendSubjectFormat;
    subject.replace(subject.find("%s"), 2, copyName);
    return subject;
}

}  // namespace

SendSetup DefaultSendSetup() {
    SendSetup setup;
    std::string why;
    if (const std::optional<std::filesystem::path> folder = vora::posix::ProgramFolder(&why)) {
        setup.anonymizer = (*folder / kAnonymizerFileName).string();
    }
    setup.tempRoot = QDir::tempPath().toStdString();
    setup.composer = &DefaultMailComposer();
    return setup;
}

SendJob* SendJob::Start(const std::string& source, QWidget* owner, Prompt& prompt,
                        const SendSetup& setup) {
    auto* job = new SendJob(owner, prompt, setup);
    job->Anonymize(source);
    return job;
}

SendJob::SendJob(QWidget* owner, Prompt& prompt, SendSetup setup)
    : owner_(owner), prompt_(prompt), setup_(std::move(setup)) {
    ++running_;
}

void SendJob::Anonymize(const std::string& source) {
    vora::send::RemoveStaleSendFolders(setup_.tempRoot, source, std::chrono::system_clock::now());
    const std::optional<QString> sourceArgument = AsArgument(source);
    std::string why;
    const std::optional<std::filesystem::path> folder =
        setup_.anonymizer.empty() || source.empty() || !sourceArgument || !setup_.composer
            ? std::nullopt
            : vora::send::CreateSendFolder(setup_.tempRoot, &why);
    if (!folder) {
        Fail(kAnonymizeFailedText);
        return;
    }
    folder_ = *folder;
    copy_ = folder_ / CopyFileName(source);

    anonymizer_ = new QProcess(this);
    anonymizer_->setProcessChannelMode(QProcess::ForwardedChannels);
    anonymizer_->setStandardInputFile(QProcess::nullDevice());
    connect(anonymizer_, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
        OnAnonymizerEnded(status == QProcess::NormalExit && code == 0);
    });
    connect(anonymizer_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            OnAnonymizerEnded(false);
        }
    });
    // "--" keeps a source named like an option a file name.
    anonymizer_->start(QString::fromStdString(setup_.anonymizer),
                       {"/noui", "--", *sourceArgument, QString::fromStdString(copy_.string())});
    if (!anonymizerEnded_) {
        ShowProgress();
    }
}

void SendJob::ShowProgress() {
    progress_ = new QProgressDialog(owner_);
    progress_->setAttribute(Qt::WA_DeleteOnClose);
    progress_->setWindowTitle("Send");
    progress_->setLabelText("Anonymizing the file...");
    progress_->setRange(0, 0);
    progress_->setMinimumDuration(0);
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    progress_->setWindowModality(Qt::ApplicationModal);
    connect(progress_, &QProgressDialog::canceled, this, &SendJob::Cancel);
    progress_->show();
}

void SendJob::Cancel() {
    // The end comes through `finished`, once the process is gone and its files can be removed.
    if (anonymizer_ != nullptr && anonymizer_->state() != QProcess::NotRunning) {
        anonymizer_->kill();
    }
}

void SendJob::OnAnonymizerEnded(bool exitedWithZero) {
    if (anonymizerEnded_) {
        return;
    }
    anonymizerEnded_ = true;
    const bool cancelled = progress_ && progress_->wasCanceled();
    if (progress_) {
        progress_->disconnect(this);
        progress_->close();
    }
    // Exit code 0 alone is not enough: a usage text also ends with it.
    if (cancelled || !exitedWithZero || !HoldsCopy(copy_)) {
        Fail(kAnonymizeFailedText);
        return;
    }
    Mail();
}

void SendJob::Mail() {
    const MailMessage message{Subject(copy_.filename().string()), kSendBody, copy_.string()};
    setup_.composer->Compose(message, [self = QPointer<SendJob>(this)](MailResult result) {
        if (self) {
            self->OnMailDone(result);
        }
    });
}

void SendJob::OnMailDone(MailResult result) {
    if (result != MailResult::kHandedOver) {
        Fail(kSendFailedText);
        return;
    }
    // The client may read the copy after the hand-over: it stays until a later Send clears
    // folders a day old.
    End();
}

void SendJob::Fail(const char* text) {
    if (!folder_.empty()) {
        vora::send::RemoveSendFolder(folder_);
    }
    prompt_.ShowMessage({text, "Error", PromptButtons::kOk, PromptIcon::kError});
    End();
}

void SendJob::End() {
    deleteLater();
}
