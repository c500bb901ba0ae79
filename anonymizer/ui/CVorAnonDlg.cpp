/*
 * Lays out the directory dialog and drives a DirectoryJobController that shares the dialog's
 * prompt. Browse fills a folder field from the prompt's chooser. Start hands the controller both
 * folders in native form and the two check states, and only if it accepts does a timer start
 * polling it every kPollMilliseconds. Each poll copies the progress and current-file texts into
 * the status labels and stops the timer once the run has finished. Closing is decided by the
 * controller, and the about box is run through the ModalRunner.
 */
#include "anonymizer/ui/CVorAnonDlg.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "anonymizer/ui/CAboutDlg.h"
#include "platform/gdi-qt/FileNameText.h"
#include "platform/text/PrintableText.h"
#include "platform/ui-qt/DialogUnits.h"

CVorAnonDlg::CVorAnonDlg(Prompt& prompt, DirectoryJobController::TaskFactory factory,
                         ModalRunner& modal)
    : prompt_(prompt),
      modal_(modal),
      controller_(std::make_unique<DirectoryJobController>(prompt, std::move(factory))) {
    setWindowTitle("VorAnonymizer");
    setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint);
    // The dialog is 244 by 119 layout units, and everything below fits inside it; Start, for
    // example, ends at 125+112=237 across and 95+17=112 down.
    DialogLayout layout(*this, 244, 119);

    // Group boxes first, so that the controls drawn over them stay on top.
    auto* options = new QGroupBox("Options", this);
    layout.Place(options, 7, 54, 112, 58);
    auto* status = new QGroupBox("Status", this);
    layout.Place(status, 125, 54, 112, 36);

    sourceEdit_ = new QLineEdit(this);
    sourceEdit_->setObjectName("sourceEdit");
    layout.Place(sourceEdit_, 7, 7, 164, 14);
    auto* sourceButton = new QPushButton("&Source dir", this);
    sourceButton->setObjectName("sourceButton");
    // Not auto-default, so Enter still goes to Start, the default button, when a browse button has
    // focus.
    sourceButton->setAutoDefault(false);
    layout.Place(sourceButton, 178, 7, 59, 14);
    destinationEdit_ = new QLineEdit(this);
    destinationEdit_->setObjectName("destinationEdit");
    layout.Place(destinationEdit_, 7, 31, 164, 14);
    auto* destinationButton = new QPushButton("&Destination dir", this);
    destinationButton->setObjectName("destinationButton");
    destinationButton->setAutoDefault(false);
    layout.Place(destinationButton, 178, 31, 59, 14);

    vorCheck_ = new QCheckBox("Anonymize VO&R files", this);
    vorCheck_->setObjectName("vorCheck");
    vorCheck_->setChecked(true);
    layout.Place(vorCheck_, 17, 69, 81, 10);
    vofCheck_ = new QCheckBox("Anonymize V&OF files", this);
    vofCheck_->setObjectName("vofCheck");
    vofCheck_->setChecked(true);
    layout.Place(vofCheck_, 17, 89, 79, 10);

    progressLabel_ = new QLabel(this);
    progressLabel_->setObjectName("progressLabel");
    progressLabel_->setAlignment(Qt::AlignCenter);
    // The status lines are empty until a run: make room for what they will say.
    layout.Place(progressLabel_, 130, 65, 101, 8, "Finished Anonymizing !");
    currentFileLabel_ = new QLabel(this);
    currentFileLabel_->setObjectName("currentFileLabel");
    currentFileLabel_->setAlignment(Qt::AlignCenter);
    currentFileLabel_->setTextFormat(Qt::PlainText);  // a file name is never markup
    layout.Place(currentFileLabel_, 130, 76, 101, 8, "File being processed");

    startButton_ = new QPushButton("Start &Anonymizing", this);
    startButton_->setObjectName("startButton");
    startButton_->setDefault(true);
    layout.Place(startButton_, 125, 95, 112, 17);
    layout.Apply();

    // The window's own menu is the platform's: the about entry lives in the dialog's
    // context menu instead.
    auto* about = new QAction("&About VorAnon...", this);
    about->setObjectName("aboutAction");
    addAction(about);
    setContextMenuPolicy(Qt::ActionsContextMenu);

    // Created stopped; only a start that the controller accepted runs it.
    timer_ = new QTimer(this);
    timer_->setInterval(kPollMilliseconds);
    connect(timer_, &QTimer::timeout, this, &CVorAnonDlg::OnTimer);
    connect(sourceButton, &QPushButton::clicked, this,
            [this] { Browse(sourceEdit_, "Select a directory with vor/vof files in."); });
    connect(destinationButton, &QPushButton::clicked, this, [this] {
        Browse(destinationEdit_, "Select a directory where you want to put anonymized files.");
    });
    connect(startButton_, &QPushButton::clicked, this, &CVorAnonDlg::OnStart);
    connect(about, &QAction::triggered, this, &CVorAnonDlg::ShowAbout);
}

CVorAnonDlg::~CVorAnonDlg() = default;

// A cancelled choice returns no value and leaves the field as it was. A chosen folder is shown
// through FileNameText, which OnStart reverses with NativeFileName.
void CVorAnonDlg::Browse(QLineEdit* edit, const char* title) {
    if (const std::optional<std::string> dir = prompt_.ChooseDirectory(title)) {
        edit->setText(vora::gdi::FileNameText(*dir));
    }
}

void CVorAnonDlg::OnStart() {
    // The controller takes the VOF flag before the VOR flag. A refused start, such as an empty
    // folder field reported through the prompt, returns false and leaves the timer off.
    if (controller_->Start(vora::gdi::NativeFileName(sourceEdit_->text()),
                           vora::gdi::NativeFileName(destinationEdit_->text()),
                           vofCheck_->isChecked(), vorCheck_->isChecked())) {
        timer_->start();
    }
}

void CVorAnonDlg::OnTimer() {
    const DirectoryJobController::Status status = controller_->Poll();
    progressLabel_->setText(QString::fromStdString(status.progressText));
    currentFileLabel_->setText(
        QString::fromStdString(vora::text::PrintableText(status.currentFile)));
    if (status.finished) {
        // The timer is stopped but the labels are not cleared, so the final progress and the last
        // file stay visible after the run.
        timer_->stop();
    }
}

void CVorAnonDlg::ShowAbout() {
    CAboutDlg about(this);
    modal_.Run(about);
}

void CVorAnonDlg::reject() {
    // While a run is going, the controller asks the user and a No keeps the dialog open; with
    // nothing running it allows the close without a question.
    if (!controller_->RequestClose()) {
        return;
    }
    // Stopped before closing so that no further poll updates a closed dialog.
    timer_->stop();
    QDialog::reject();
}
