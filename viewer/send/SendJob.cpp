#include "viewer/send/SendJob.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProgressDialog>
#include <chrono>
#include <optional>

#include "format/RecordingFileSize.h"
#include "platform/mail/XdgEmailComposer.h"
#include "platform/posix/OutsideFile.h"
#include "platform/posix/ProgramModulePath.h"
#include "platform/posix/TemporaryFileSweep.h"
#include "platform/text/FileFailureText.h"
#include "viewer/send/CopyFileName.h"
#include "viewer/send/SendFolder.h"

namespace {

constexpr char kAnonymizerFileName[] = "voranonymizer";
// An anonymizer that does not end when killed (a file system that does not answer) is
// left behind rather than holding the viewer's end.
constexpr int kEndWaitMilliseconds = 5000;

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

SendJob* SendJob::Start(const std::string& source, const std::optional<FileStamp>& loaded,
                        QWidget* owner, Prompt& prompt, const SendSetup& setup) {
    auto* job = new SendJob(owner, prompt, setup);
    job->Anonymize(source, loaded);
    return job;
}

SendJob::SendJob(QWidget* owner, Prompt& prompt, SendSetup setup)
    : QObject(QCoreApplication::instance()),
      owner_(owner),
      prompt_(prompt),
      setup_(std::move(setup)) {
    ++running_;
}

SendJob::~SendJob() {
    --running_;
    if (progress_) {
        progress_->disconnect(this);
        progress_->close();
    }
    if (anonymizer_ != nullptr) {
        // Its end is this job's end: nothing may run the job's reactions (or show a box) now.
        anonymizer_->disconnect(this);
        if (anonymizer_->state() != QProcess::NotRunning) {
            anonymizer_->kill();
            anonymizer_->waitForFinished(kEndWaitMilliseconds);
        }
    }
    if (!mailing_ && !folder_.empty()) {
        vora::send::RemoveSendFolder(folder_);
    }
    ForgetSweep();
}

void SendJob::ForgetSweep() {
    vora::posix::ForgetTemporaryFile(std::exchange(anonymizerSweep_, -1));
    vora::posix::ForgetTemporaryFile(std::exchange(folderSweep_, -1));
}

bool SendJob::OpenSource(const std::string& source, const std::optional<FileStamp>& loaded) {
    OutsideFile file = OpenOutsideFile(source, kMaxRecordingFileSize);
    switch (file.status) {
        case OutsideFile::Status::kOpened:
            if (loaded && StampOf(file.info) == *loaded) {
                source_ = std::move(file.fd);
                return true;
            }
            break;
        case OutsideFile::Status::kNotFound:
        case OutsideFile::Status::kNotAFile:
        case OutsideFile::Status::kTooLarge:
            break;
        case OutsideFile::Status::kFailed:
            Fail(kAnonymizeFailedText);
            return false;
    }
    Fail(kSourceChangedText);
    return false;
}

void SendJob::Anonymize(const std::string& source, const std::optional<FileStamp>& loaded) {
    sourceName_ = source;
    if (source.empty() || setup_.anonymizer.empty() || !setup_.composer) {
        Fail(kAnonymizeFailedText);
        return;
    }
    if (!OpenSource(source, loaded)) {
        return;
    }
    vora::send::RemoveStaleSendFolders(setup_.tempRoot, source, std::chrono::system_clock::now());
    std::string why;
    const std::optional<std::filesystem::path> folder =
        vora::send::CreateSendFolder(setup_.tempRoot, &why);
    if (!folder) {
        Fail(kAnonymizeFailedText);
        return;
    }
    folder_ = *folder;
    folderSweep_ = vora::posix::RegisterTemporaryFolder(folder_.c_str());
    copy_ = folder_ / CopyFileName(source);
    StartAnonymizer();
}

void SendJob::StartAnonymizer() {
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
    // The anonymizer reads the checked file through the descriptor it inherits, by its /proc
    // name: no name from outside reaches it, whatever bytes the file's own name holds.
    const int source = source_.get();
    const pid_t viewer = ::getpid();
    anonymizer_->setChildProcessModifier([source, viewer] {
        ::fcntl(source, F_SETFD, ::fcntl(source, F_GETFD) & ~FD_CLOEXEC);
        // Should the viewer die before it can end the anonymizer, the anonymizer goes too.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != viewer) {
            ::_exit(127);
        }
    });
    // "--" keeps the names that follow file names.
    anonymizer_->start(QString::fromStdString(setup_.anonymizer),
                       {"/noui", "--", QString("/proc/self/fd/%1").arg(source),
                        QString::fromStdString(copy_.string())});
    if (anonymizer_->processId() > 0) {
        anonymizerSweep_ = vora::posix::RegisterChildProcess(anonymizer_->processId());
    }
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
    vora::posix::ForgetTemporaryFile(std::exchange(anonymizerSweep_, -1));
    source_ = UniqueFd(-1);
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
    // From here on the copy is the mail client's: it stays, whenever the viewer ends.
    mailing_ = true;
    ForgetSweep();
    const MailMessage message{Subject(copy_.filename().string()), kSendBody, copy_.string()};
    setup_.composer->Compose(
        message, [self = QPointer<SendJob>(this)](MailResult result, const std::string& failure) {
            if (self) {
                self->OnMailDone(result, failure);
            }
        });
}

void SendJob::OnMailDone(MailResult result, const std::string& failure) {
    if (result != MailResult::kHandedOver) {
        mailing_ = false;
        // Which recording, and what the mail client's command said.
        Fail(kSendFailedText,
             vora::text::FileFailureText("The mail client did not take the copy of", sourceName_,
                                         failure));
        return;
    }
    // The client may read the copy after the hand-over: it stays until a later Send clears
    // folders a day old.
    End();
}

void SendJob::Fail(const char* text, const std::string& detail) {
    if (!folder_.empty()) {
        vora::send::RemoveSendFolder(folder_);
        folder_.clear();
    }
    ForgetSweep();
    prompt_.ShowMessage({detail.empty() ? std::string(text) : text + ("\n\n" + detail), "Error",
                         PromptButtons::kOk, PromptIcon::kError});
    End();
}

void SendJob::End() {
    deleteLater();
}
