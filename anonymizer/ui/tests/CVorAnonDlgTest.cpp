// The directory dialog on Qt's offscreen platform, answered by a scripted prompt.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>
#include <filesystem>

#include "anonymizer/tests/TempDir.h"
#include "anonymizer/ui/CAboutDlg.h"
#include "anonymizer/ui/CVorAnonDlg.h"
#include "testing/RecordingCatalogue.h"
#include "testing/ScriptedModalRunner.h"
#include "testing/ScriptedPrompt.h"
#include "testing/TestApplication.h"

using vora::testing::CaseRecording;

namespace {

using Texts = std::vector<std::string>;

// Each test gets a fresh dialog wired to a scripted prompt and modal runner, so no real box blocks
// a test. prompt_ and modal_ are declared before dialog_ because the dialog keeps references to
// them.
class Dialog : public ::testing::Test {
  protected:
    // The application object is created once for the whole suite, before any widget.
    static void SetUpTestSuite() { vora::testing::EnsureTestApplication(); }

    template <typename T>
    T* Child(const char* name) {
        // Children are found by the object names the dialog sets; a missing one is reported by
        // name.
        T* child = dialog_.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    void Click(const char* button) { Child<QPushButton>(button)->click(); }
    QString Label(const char* name) { return Child<QLabel>(name)->text(); }

    TempDir root_;
    ScriptedPrompt prompt_;
    ScriptedModalRunner modal_;
    CVorAnonDlg dialog_{prompt_, DirectoryJobController::CreateVorAnonTask, modal_};
};

// Room each text of a dialog needs and the room its control gives it, as the style lays the
// control out; "" when everything fits.
std::string CutTexts(const QWidget& dialog) {
    std::string cut;
    const auto check = [&cut](const QWidget* control, const QString& text, int room) {
        // TextShowMnemonic draws "&" as an underline, so the marker adds no width; for example,
        // "Start &Anonymizing" is measured as "Start Anonymizing".
        const int needed = control->fontMetrics().size(Qt::TextShowMnemonic, text).width();
        if (needed > room) {
            cut += text.toStdString() + ": needs " + std::to_string(needed) + ", has " +
                   std::to_string(room) + "\n";
        }
    };
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        // Word-wrapping labels are skipped because they can break onto further lines instead of
        // being cut.
        if (!label->wordWrap()) {
            check(label, label->text(), label->contentsRect().width());
        }
    }
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const bool isCheck = qobject_cast<const QCheckBox*>(button) != nullptr;
        // The room is the style's content area, without the check mark or the button frame, not
        // the whole control width.
        const QRect room = button->style()->subElementRect(
            isCheck ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option, button);
        check(button, button->text(), room.width());
    }
    for (const QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
        // A group title is allowed the box width less two average characters for the frame on
        // either side.
        check(group, group->title(), group->width() - 2 * group->fontMetrics().averageCharWidth());
    }
    return cut;
}

std::string ArtefactPath(const std::string& name) {
    // The artefact folder is created on demand, so the path returned can be written at once.
    std::filesystem::create_directories(VORA_TEST_ARTEFACT_DIR);
    return std::string(VORA_TEST_ARTEFACT_DIR) + "/" + name;
}

TEST_F(Dialog, OpensWithItsControlsAndRefusesStartWithEmptyFields) {
    dialog_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog_, 60000));
    EXPECT_EQ(dialog_.windowTitle(), "VorAnonymizer");
    EXPECT_TRUE(Child<QCheckBox>("vorCheck")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>("vofCheck")->isChecked());
    EXPECT_EQ(Child<QPushButton>("startButton")->text(), "Start &Anonymizing");
    EXPECT_TRUE(Child<QPushButton>("startButton")->isDefault());
    EXPECT_EQ(Label("progressLabel"), "");

    // Empty source first: only the source complaint is shown, then the destination complaint once
    // a source is typed, and neither click starts a run.
    Click("startButton");
    Child<QLineEdit>("sourceEdit")->setText(QString::fromStdString(root_.File("x")));
    Click("startButton");
    EXPECT_EQ(prompt_.Texts(), (Texts{"No source dir is given.", "No destination dir is given."}));

    // A cancelled folder choice leaves the field as it was.
    Click("destinationButton");
    // The scripted prompt has no folder queued, so the chooser returns nothing and the field stays
    // empty.
    EXPECT_EQ(Child<QLineEdit>("destinationEdit")->text(), "");
    EXPECT_EQ(prompt_.Titles(),
              Texts{"Select a directory where you want to put anonymized files."});
}

TEST_F(Dialog, AFullRunThroughTheDialogCompletes) {
    std::filesystem::create_directory(root_.Path() / "src");
    std::filesystem::create_directory(root_.Path() / "dst");
    CaseRecording("one").WriteFile(root_.File("src/a.vor"));
    CaseRecording("two").WriteFile(root_.File("src/b.vof"));
    dialog_.show();
    prompt_.ChooseNext(root_.File("src"));
    prompt_.ChooseNext(root_.File("dst"));
    Click("sourceButton");
    Click("destinationButton");
    EXPECT_EQ(prompt_.Titles(),
              (Texts{"Select a directory with vor/vof files in.",
                     "Select a directory where you want to put anonymized files."}));

    Click("startButton");
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return Label("progressLabel") == "Finished Anonymizing !"; }, 120000));
    // The label keeps the last file handled after the run ends.
    EXPECT_EQ(Label("currentFileLabel"), "b.vof");
    // The outputs are named from the recordings' content in capitals, not from the source names
    // a.vor and b.vof.
    EXPECT_TRUE(std::filesystem::exists(root_.Path() / "dst/ONE_200307_00A0F4123456.VOR"));
    EXPECT_TRUE(std::filesystem::exists(root_.Path() / "dst/TWO_200307_00A0F4123456.VOF"));
    // A clean run raises no message box at all.
    EXPECT_TRUE(prompt_.Shown().empty());

    dialog_.reject();  // nothing running: closes without a question
    EXPECT_FALSE(dialog_.isVisible());
    EXPECT_TRUE(prompt_.Shown().empty());
}

TEST_F(Dialog, EscapeDuringARunAsksBeforeClosing) {
    std::filesystem::create_directory(root_.Path() / "src");
    std::filesystem::create_directory(root_.Path() / "dst");
    CaseRecording("bad").Truncate(20).WriteFile(root_.File("src/a.vor"));
    dialog_.show();
    Child<QLineEdit>("sourceEdit")->setText(QString::fromStdString(root_.File("src")));
    Child<QLineEdit>("destinationEdit")->setText(QString::fromStdString(root_.File("dst")));
    Click("startButton");
    // No poll has run yet, so the worker still waits on its question about a.vor.
    QTest::keyClick(&dialog_, Qt::Key_Escape);
    // The scripted prompt has no answer queued, so the quit question gets No and the dialog stays
    // open.
    EXPECT_TRUE(dialog_.isVisible());  // "No"
    prompt_.Answer(PromptAnswer::kYes);
    QTest::keyClick(&dialog_, Qt::Key_Escape);
    EXPECT_FALSE(dialog_.isVisible());
    // Only the two quit questions were shown; the worker's question about a.vor never appeared,
    // because no poll ran.
    EXPECT_EQ(prompt_.Texts(), (Texts{"An \"Anonymizer\" job is running.\n\nQuit anyway?",
                                      "An \"Anonymizer\" job is running.\n\nQuit anyway?"}));
}

TEST_F(Dialog, EveryTextFitsItsControl) {
    dialog_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog_, 60000));
    EXPECT_EQ(CutTexts(dialog_), "");
    // The longest texts the status lines show during and after a run.
    for (const char* progress : {"Finished Anonymizing !", "88/88 file(s) anonymized"}) {
        Child<QLabel>("progressLabel")->setText(progress);
        Child<QLabel>("currentFileLabel")->setText("File being processed");
        EXPECT_EQ(CutTexts(dialog_), "");
    }
    // Kept for a person to look at.
    EXPECT_TRUE(dialog_.grab().save(QString::fromStdString(ArtefactPath("anonymizer-dialog.png"))));

    // The about box is checked as well, without being shown.
    CAboutDlg about;
    EXPECT_EQ(CutTexts(about), "");
}

TEST_F(Dialog, TheAboutEntryAndItsBox) {
    EXPECT_EQ(Child<QAction>("aboutAction")->text(), "&About VorAnon...");
    Child<QAction>("aboutAction")->trigger();
    // Triggering the entry runs the about box through the modal runner, which records its title
    // instead of blocking.
    EXPECT_EQ(modal_.Titles(), Texts{"About VorAnonymizer"});
    CAboutDlg about;
    EXPECT_EQ(about.windowTitle(), "About VorAnonymizer");
    EXPECT_EQ(about.findChild<QLabel*>("aboutName")->text(), "VorAnonymizer K4P");
    EXPECT_EQ(about.findChild<QLabel*>("aboutPurpose")->text(),
              "Removes patient name and id from recording files.");
}

}  // namespace
