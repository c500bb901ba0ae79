// The about box: what it shows, Escape, the link through the desktop's URL handler, and a
// picture of it kept for a person to look at.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <filesystem>

#include "testing/ScriptedModalRunner.h"
#include "testing/ScriptedPrompt.h"
#include "testing/TestApplication.h"
#include "viewer/about/CAboutDlg.h"
#include "viewer/commands/CommandTable.h"
#include "viewer/frame/MainFrame.h"
#include "viewer/tests/StandInRecordingWindow.h"

// Stands in for the desktop's browser: keeps the addresses it was asked to open.
class UrlCatcher : public QObject {
    Q_OBJECT
  public:
    std::vector<std::string> urls;
    Q_INVOKABLE void Open(const QUrl& url) { urls.push_back(url.toString().toStdString()); }
};

namespace {

class AboutBox : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { vora::testing::EnsureTestApplication(); }
    void SetUp() override {
        box_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box_, 60000));
    }
    QLabel* Link() { return box_.findChild<QLabel*>(QString::number(CAboutDlg::kLink)); }

    CAboutDlg box_;
};

TEST_F(AboutBox, TheHelpCommandRunsItAndEscapeClosesIt) {
    ScriptedPrompt prompt;
    ScriptedModalRunner modal;
    StandInRecordingWindowFactory windows(prompt);
    MainFrame frame(prompt, windows, modal);
    frame.Actions().Action(command::kAbout)->trigger();
    EXPECT_EQ(modal.Titles(), std::vector<std::string>{"About VORA Viewer"});

    const auto* ok = box_.findChild<QPushButton*>("1");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_TRUE(ok->isDefault());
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

    UrlCatcher opener;
    QDesktopServices::setUrlHandler("file", &opener, "Open");
    QLabel* link = Link();
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->text().contains(">README<"));
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(8, link->height() / 2));
    QDesktopServices::unsetUrlHandler("file");

    EXPECT_EQ(opener.urls, std::vector<std::string>{readme->toString().toStdString()});
    EXPECT_TRUE(box_.isVisible());
}

TEST_F(AboutBox, ShowsTheBannerWithTheReleaseAndTheIcon) {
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
    const QColor top = picture.pixelColor(banner->width() / 2, 2);
    EXPECT_GT(top.blue(), top.red() + 40) << top.name().toStdString();
    EXPECT_FALSE(icon->pixmap().isNull());
    const QRect at = icon->geometry();
    const QColor paper =
        picture.pixelColor(at.left() + at.width() * 27 / 100, at.top() + at.height() * 80 / 100);
    EXPECT_GT(paper.lightness(), 200) << paper.name().toStdString();
    const QSize size(300, 100);
    EXPECT_EQ(AboutBanner("Release 1", size).size(), size);
    EXPECT_NE(AboutBanner("Release 1", size).toImage(), AboutBanner("Release 2", size).toImage());
}

}  // namespace

#include "AboutBoxTest.moc"
