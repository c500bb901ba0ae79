#pragma once
// One Send: the anonymizer program writes a copy of the recording without patient name and
// id into a fresh private folder while a modal progress dialog with Cancel keeps the window
// painting; the user's mail client then gets the copy as the only attachment of a new
// message. Every failure shows one error box; nothing waits without end on the interface
// thread.
#include <QObject>
#include <QPointer>
#include <filesystem>
#include <string>

#include "platform/mail/MailComposer.h"
#include "platform/ui/Prompt.h"

class QProcess;
class QProgressDialog;
class QWidget;

struct SendSetup {
    std::string anonymizer;          // the anonymizer program's full path
    std::filesystem::path tempRoot;  // where the private folders of the copies go
    MailComposer* composer = nullptr;
};

// The anonymizer beside the viewer's own program, the user's temporary folder and
// xdg-email.
SendSetup DefaultSendSetup();

inline constexpr char kSendSubjectFormat[] = "Emailing: %s";
inline constexpr char kSendBody[] =
    "To protect the identity of the patient, data entered through the Patient Data dialogue "
    "box has been removed from the attached file.";
inline constexpr char kAnonymizeFailedText[] = "Failed to anonymize the file.";
inline constexpr char kSendFailedText[] = "Failed to send the file.";

class SendJob : public QObject {
  public:
    // Starts sending `source` and returns at once. The job deletes itself when it is over:
    // QObject::destroyed marks the end. `owner` owns the progress dialog; `prompt` shows the
    // error boxes and must outlive the job.
    static SendJob* Start(const std::string& source, QWidget* owner, Prompt& prompt,
                          const SendSetup& setup = DefaultSendSetup());
    // How many jobs have not ended yet.
    static int Running() { return running_; }
    ~SendJob() override { --running_; }

  private:
    SendJob(QWidget* owner, Prompt& prompt, SendSetup setup);

    void Anonymize(const std::string& source);
    void ShowProgress();
    void OnAnonymizerEnded(bool exitedWithZero);
    void Cancel();
    void Mail();
    void OnMailDone(MailResult result);
    // Removes the folder, shows the box and ends the job.
    void Fail(const char* text);
    void End();

    QPointer<QWidget> owner_;
    Prompt& prompt_;
    SendSetup setup_;
    std::filesystem::path folder_;
    std::filesystem::path copy_;
    QProcess* anonymizer_ = nullptr;  // a child of the job
    QPointer<QProgressDialog> progress_;
    bool anonymizerEnded_ = false;
    static inline int running_ = 0;  // interface thread only
};
