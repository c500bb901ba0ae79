// The directory dialog on Qt's offscreen platform, answered by a scripted prompt.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "anonymizer/tests/ScriptedPrompt.h"
#include "anonymizer/tests/TempDir.h"
#include "anonymizer/ui/CAboutDlg.h"
#include "anonymizer/ui/CVorAnonDlg.h"
#include "testing/RecordingCatalogue.h"

using vora::testing::CaseRecording;

namespace {

using Texts = std::vector<std::string>;

class Dialog : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "vora_anonymizer_ui_tests";
        static char* argv[] = {name, nullptr};
        // Kept for the whole process: Qt's own exit handlers must run while it exists.
        static QApplication* application = new QApplication(argc, argv);
        (void)application;
    }

    template <typename T>
    T* Child(const char* name) {
        T* child = dialog_.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    void Click(const char* button) { Child<QPushButton>(button)->click(); }
    QString Label(const char* name) { return Child<QLabel>(name)->text(); }

    TempDir root_;
    ScriptedPrompt prompt_;
    CVorAnonDlg dialog_{prompt_};
};

TEST_F(Dialog, OpensWithItsControlsAndRefusesStartWithEmptyFields) {
    dialog_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog_));
    EXPECT_EQ(dialog_.windowTitle(), "VorAnonymizer");
    EXPECT_TRUE(Child<QCheckBox>("vorCheck")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>("vofCheck")->isChecked());
    EXPECT_EQ(Child<QPushButton>("startButton")->text(), "Start &Anonymizing");
    EXPECT_TRUE(Child<QPushButton>("startButton")->isDefault());
    EXPECT_EQ(Label("progressLabel"), "");

    Click("startButton");
    Child<QLineEdit>("sourceEdit")->setText(QString::fromStdString(root_.File("x")));
    Click("startButton");
    EXPECT_EQ(prompt_.Texts(), (Texts{"No source dir is given.", "No destination dir is given."}));

    // A cancelled folder choice leaves the field as it was.
    Click("destinationButton");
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
        [this] { return Label("progressLabel") == "Finished Anonymizing !"; }, 20000));
    EXPECT_EQ(Label("currentFileLabel"), "b.vof");
    EXPECT_TRUE(std::filesystem::exists(root_.Path() / "dst/ONE_200307_00A0F4123456.VOR"));
    EXPECT_TRUE(std::filesystem::exists(root_.Path() / "dst/TWO_200307_00A0F4123456.VOF"));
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
    EXPECT_TRUE(dialog_.isVisible());  // "No"
    prompt_.Answer(PromptAnswer::kYes);
    QTest::keyClick(&dialog_, Qt::Key_Escape);
    EXPECT_FALSE(dialog_.isVisible());
    EXPECT_EQ(prompt_.Texts(), (Texts{"An \"Anonymizer\" job is running.\n\nQuit anyway?",
                                      "An \"Anonymizer\" job is running.\n\nQuit anyway?"}));
}

TEST_F(Dialog, TheAboutEntryAndItsBox) {
    EXPECT_EQ(Child<QAction>("aboutAction")->text(), "&About VorAnon...");
    CAboutDlg about;
    EXPECT_EQ(about.windowTitle(), "About VorAnonymizer");
    EXPECT_EQ(about.findChild<QLabel*>("aboutName")->text(), "VorAnonymizer K4P");
    EXPECT_EQ(about.findChild<QLabel*>("aboutPurpose")->text(),
              "Removes patient name and id from recording files.");
}

}  // namespace
