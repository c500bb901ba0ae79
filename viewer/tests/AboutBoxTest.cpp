// The about box: what it shows, Escape, the link through the desktop's xdg-open (a stub first
// in PATH), and a picture of it kept for a person to look at.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <cstdlib>
#include <filesystem>

#include "testing/EventLoopWait.h"
#include "testing/ScopedEnvironment.h"
#include "testing/ScriptedModalRunner.h"
#include "testing/ScriptedPrompt.h"
#include "testing/TempDir.h"
#include "testing/TestApplication.h"
#include "viewer/about/CAboutDlg.h"
#include "viewer/commands/CommandTable.h"
#include "viewer/frame/MainFrame.h"
#include "viewer/tests/StandInRecordingWindow.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a fresh temporary directory, a PATH that starts with its bin/, and a shown about
// box.
class AboutBox : public ::testing::Test {
  protected:
    // One application object serves the whole suite and must exist before any widget is built.
    static void SetUpTestSuite() { vora::testing::EnsureTestApplication(); }
    void SetUp() override {
        fs::create_directory(dir_.Path() / "bin");
        // The stub's bin/ goes first in PATH, so the dialog's xdg-open lookup finds the stub
        // before the desktop's own.
        env_.Set("PATH", dir_.File("bin") + ":" + std::getenv("PATH"));
        box_.show();
        // Waits up to 60000 ms for the window to be mapped, so later clicks, key presses and grabs
        // reach a visible box.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box_, 60000));
    }
    // The link label's object name is the number kLink written as text; null if no such child
    // exists.
    QLabel* Link() { return box_.findChild<QLabel*>(QString::number(CAboutDlg::kLink)); }
    // An xdg-open that writes its arguments to the file "opened", then runs `body`.
    void Opener(const std::string& body) {
        // printf '%s\n' writes each argument on its own line, and > replaces "opened" on every
        // run; the exit status and stderr come from `body`.
        dir_.Write("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + dir_.File("opened") +
                                       "'\n" + body + "\n");
        // Without the owner execute bit the shell could not run the stub from PATH.
        fs::permissions(dir_.Path() / "bin/xdg-open", fs::perms::owner_all);
    }
    void ClickLink() {
        QLabel* link = Link();
        ASSERT_NE(link, nullptr);
        // Presses 8 pixels in from the left edge, at half the label's height.
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(8, link->height() / 2));
    }

    // prompt_ is declared before box_ because box_ is built with it; members are destroyed in
    // reverse order, so box_ goes before prompt_.
    vora::testing::TempDir dir_{"vora-about"};
    vora::testing::ScopedEnvironment env_;
    ScriptedPrompt prompt_;
    CAboutDlg box_{prompt_};
};

TEST_F(AboutBox, TheHelpCommandRunsItAndEscapeClosesIt) {
    ScriptedModalRunner modal;
    StandInRecordingWindowFactory windows(prompt_);
    MainFrame frame(prompt_, windows, modal);
    // The command shows its dialog through the scripted runner, which records the title and does
    // not block; box_ is the fixture's own dialog.
    frame.Actions().Action(command::kAbout)->trigger();
    EXPECT_EQ(modal.Titles(), std::vector<std::string>{"About VORA Viewer"});

    // The OK button is looked up by the object name "1".
    const auto* ok = box_.findChild<QPushButton*>("1");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_TRUE(ok->isDefault());
    // Escape rejects the dialog: it hides, and result() reads Rejected.
    QTest::keyClick(&box_, Qt::Key_Escape);
    EXPECT_FALSE(box_.isVisible());
    EXPECT_EQ(box_.result(), QDialog::Rejected);
}

TEST_F(AboutBox, TheLinkOpensTheReadmeBesideTheProgramAndTheBoxStaysOpen) {
    // The build tree holds the README where an install puts it, beside bin/.
    const std::optional<QUrl> readme = InstalledReadme();
    ASSERT_TRUE(readme.has_value());
    EXPECT_TRUE(std::filesystem::is_regular_file(readme->toLocalFile().toStdString()));
    EXPECT_TRUE(readme->toLocalFile().endsWith("/share/doc/vora/README.md"));

    Opener("exit 0");
    QLabel* link = Link();
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->text().contains(">README<"));
    ClickLink();
    // The stub runs as a separate process, so events are pumped until it has written "opened".
    ASSERT_TRUE(vora::testing::RunEventsUntil(
        [this] { return !vora::testing::ReadFileText(dir_.File("opened")).empty(); }));
    // Exactly one argument reached the stub, the README's URL text, followed by the newline that
    // printf adds.
    EXPECT_EQ(vora::testing::ReadFileText(dir_.File("opened")),
              readme->toString().toStdString() + "\n");
    EXPECT_TRUE(box_.isVisible());
    // A successful open shows no prompt.
    EXPECT_EQ(prompt_.Texts(), std::vector<std::string>{});
}

// Where the desktop has no viewer for the README, a box says so with its path and why.
TEST_F(AboutBox, AReadmeTheDesktopCannotOpenIsShownInABoxWithItsPath) {
    // The stub puts a message naming its first argument on stderr and exits with 3.
    Opener("echo \"xdg-open: no method available for opening '$1'\" >&2; exit 3");
    ClickLink();
    ASSERT_TRUE(vora::testing::RunEventsUntil([this] { return !prompt_.Shown().empty(); }));
    const std::string readme = InstalledReadme()->toLocalFile().toStdString();
    // The expected text joins the local path, the exit code and the stderr line; it ends at the
    // closing quote, without the newline that echo wrote.
    EXPECT_EQ(prompt_.Texts(),
              std::vector<std::string>{"The desktop cannot open the README \"" + readme +
                                       "\".\nThe command xdg-open failed with exit code 3.\n"
                                       "xdg-open: no method available for opening '" +
                                       InstalledReadme()->toString().toStdString() + "'"});
    EXPECT_EQ(prompt_.Shown()[0].icon, PromptIcon::kError);
    EXPECT_TRUE(box_.isVisible());
}

TEST_F(AboutBox, ShowsTheBannerWithTheReleaseAndTheIcon) {
    // The grabbed picture is saved under the artefact directory for a person to look at; the
    // directories are created first.
    const QImage picture = box_.grab().toImage();
    std::filesystem::create_directories(VORA_TEST_ARTEFACT_DIR);
    ASSERT_TRUE(picture.save(VORA_TEST_ARTEFACT_DIR "/viewer-about-box.png"));

    // The banner fills the top of the box in its dark blue; the icon's frame is blue too.
    const QLabel* banner = box_.findChild<QLabel*>("banner");
    const QLabel* icon = box_.findChild<QLabel*>("icon");
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(banner->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(banner->pixmap().size(), banner->size());
    // Samples 2 pixels below the top edge at the banner's centre; blue must exceed red by more
    // than 40.
    const QColor top = picture.pixelColor(banner->width() / 2, 2);
    EXPECT_GT(top.blue(), top.red() + 40) << top.name().toStdString();
    EXPECT_FALSE(icon->pixmap().isNull());
    const QRect at = icon->geometry();
    // Samples the icon's rectangle at 27% across and 80% down, which must be a light pixel,
    // lightness above 200.
    const QColor paper =
        picture.pixelColor(at.left() + at.width() * 27 / 100, at.top() + at.height() * 80 / 100);
    EXPECT_GT(paper.lightness(), 200) << paper.name().toStdString();
    const QSize size(300, 100);
    // AboutBanner returns a pixmap of exactly the requested size, and different release text gives
    // a different image.
    EXPECT_EQ(AboutBanner("Release 1", size).size(), size);
    EXPECT_NE(AboutBanner("Release 1", size).toImage(), AboutBanner("Release 2", size).toImage());
}

}  // namespace
