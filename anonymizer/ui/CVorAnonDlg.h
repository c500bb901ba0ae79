#pragma once
// The directory dialog: source and destination folders, the two file kinds, Start and the
// status texts. A thin view over DirectoryJobController, which holds every rule; the
// worker's questions reach the user through this dialog's 100 ms poll.
#include <QDialog>
#include <memory>

#include "anonymizer/DirectoryJobController.h"
#include "platform/ui-qt/ModalRunner.h"
#include "platform/ui/Prompt.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

class CVorAnonDlg : public QDialog {
  public:
    static constexpr int kPollMilliseconds = 100;

    // Every box and folder chooser goes through `prompt`, the about box through `modal`.
    explicit CVorAnonDlg(
        Prompt& prompt,
        DirectoryJobController::TaskFactory factory = DirectoryJobController::CreateVorAnonTask,
        ModalRunner& modal = DefaultModalRunner());
    ~CVorAnonDlg() override;

    // Escape and the close box: during a run, only after the user said Yes.
    void reject() override;

  private:
    void Browse(QLineEdit* edit, const char* title);
    void OnStart();
    void OnTimer();
    void ShowAbout();

    Prompt& prompt_;
    ModalRunner& modal_;
    std::unique_ptr<DirectoryJobController> controller_;
    QLineEdit* sourceEdit_;
    QLineEdit* destinationEdit_;
    QCheckBox* vorCheck_;
    QCheckBox* vofCheck_;
    QLabel* progressLabel_;
    QLabel* currentFileLabel_;
    QPushButton* startButton_;
    QTimer* timer_;
};
