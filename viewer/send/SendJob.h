#pragma once
// One Send: the anonymizer program writes a copy of the recording without patient name and
// id into a fresh private folder while a modal progress dialog with Cancel keeps the window
// painting; the user's mail client then gets the copy as the only attachment of a new
// message. Every failure shows one error box; nothing waits without end on the interface
// thread.
//
// What is sent is the recording on the screen: the file at its path must still be the one
// that was loaded (its stamp), and the anonymizer reads the very file that was checked,
// through a descriptor the viewer opened, whatever the name holds by then. Until the copy
// goes to the mail client the anonymizer and the folder belong to the viewer: ending the
// viewer (normally, or by SIGTERM, SIGINT or SIGHUP) ends the one and removes the other.
#include <QObject>
#include <QPointer>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/mail/MailComposer.h"
#include "platform/posix/UniqueFd.h"
#include "platform/ui/Prompt.h"
#include "viewer/send/FileStamp.h"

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
inline constexpr char kSourceChangedText[] =
    "The file of this recording was changed, replaced or removed after it was opened: it is "
    "no longer the recording on the screen. Nothing was sent; close this recording and open the "
    "file again to send it.";

class SendJob : public QObject {
  public:
    // Starts sending `source`, loaded as `loaded` (nothing: it changed while it loaded), and
    // returns at once. The job deletes itself when it is over: QObject::destroyed marks the
    // end; it also ends with the application object, whose child it is. `owner` owns the
    // progress dialog; `prompt` shows the error boxes and must outlive the job's run.
    static SendJob* Start(const std::string& source, const std::optional<FileStamp>& loaded,
                          QWidget* owner, Prompt& prompt,
                          const SendSetup& setup = DefaultSendSetup());
    // How many jobs have not ended yet.
    static int Running() { return running_; }
    // A job ended before its copy went to the mail client ends its anonymizer and removes
    // its folder.
    ~SendJob() override;

  private:
    SendJob(QWidget* owner, Prompt& prompt, SendSetup setup);

    void Anonymize(const std::string& source, const std::optional<FileStamp>& loaded);
    // The source opened and checked against its stamp; false after the box.
    bool OpenSource(const std::string& source, const std::optional<FileStamp>& loaded);
    void StartAnonymizer();
    // The folder and the process are no longer the signal handler's to clean up.
    void ForgetSweep();
    void ShowProgress();
    void OnAnonymizerEnded(bool exitedWithZero);
    void Cancel();
    void Mail();
    void OnMailDone(MailResult result, const std::string& failure);
    // Removes the folder, shows the box (the text, then the detail after a blank line) and
    // ends the job.
    void Fail(const char* text, const std::string& detail = {});
    void End();

    QPointer<QWidget> owner_;
    Prompt& prompt_;
    SendSetup setup_;
    std::string sourceName_;  // the recording's path, for the boxes
    UniqueFd source_{-1};
    std::filesystem::path folder_;
    std::filesystem::path copy_;
    int folderSweep_ = -1;
    int anonymizerSweep_ = -1;
    bool mailing_ = false;
    QProcess* anonymizer_ = nullptr;  // a child of the job
    QPointer<QProgressDialog> progress_;
    bool anonymizerEnded_ = false;
    static inline int running_ = 0;  // interface thread only
};
