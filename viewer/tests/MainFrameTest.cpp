// The frame's OpenFile and command line on Qt's offscreen platform, loading real files
// through the modules of a private registry; every box is answered by a scripted prompt.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProxyStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QWindow>
#include <filesystem>

#include "testing/ScriptedPrompt.h"
#include "testing/TestApplication.h"
#include "testing/vora-dump/tests/PipelineModules.h"
#include "viewer/frame/MainFrame.h"
#include "viewer/instance/HandOverQueue.h"
#include "viewer/tests/StandInRecordingWindow.h"

namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

// The text a recording window's title bar is painted with.
class TitleBarText : public QProxyStyle {
  public:
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        if (const auto* bar = qstyleoption_cast<const QStyleOptionTitleBar*>(option)) {
            painted = bar->text.toStdString();
        }
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
    mutable std::string painted;
};

class Frame : public vora::testing::PipelineTest {
  protected:
    static void SetUpTestSuite() { vora::testing::EnsureTestApplication(); }
    void SetUp() override {
        PipelineTest::SetUp();
        vora::testing::RecordingFileBuilder b;
        b.UA(1).UA(2).UA(3);
        fs::create_directories(Dir() + "/sub");
        for (const char* name : {"a.vor", "b.vor", "c.vor", "sub/d.vor"}) {
            Write(b, name);
        }
        uint8_t unknownId = 0x02;
        b.Raw({&unknownId, 1});
        Write(b, "warned.vor");
        fs::create_symlink(Dir() + "/a.vor", Dir() + "/link.vor");
    }

    // The files of the recording windows, oldest first, and the active one's.
    Texts Files() const {
        Texts files;
        for (const QMdiSubWindow* w : frame_.Area()->subWindowList()) {
            files.push_back(MainFrame::FileOf(w));
        }
        return files;
    }
    std::string Active() const {
        const QMdiSubWindow* active = frame_.Area()->activeSubWindow();
        return active ? MainFrame::FileOf(active) : "";
    }
    std::string File(const std::string& name) const {
        return fs::canonical(Dir()).string() + "/" + name;
    }

    ScriptedPrompt prompt_;
    StandInRecordingWindowFactory windows_{prompt_};
    MainFrame frame_{prompt_, windows_};
};

TEST_F(Frame, OpenFileFindsAFileAlreadyOpenHoweverItIsSpelt) {
    frame_.show();
    frame_.OpenFile(Dir() + "/a.vor");
    ASSERT_EQ(Files(), Texts{File("a.vor")}) << testing::PrintToString(prompt_.Texts());
    EXPECT_EQ(frame_.Area()->subWindowList()[0]->windowTitle().toStdString(), File("a.vor"));
    EXPECT_TRUE(frame_.Area()->subWindowList()[0]->isMaximized());

    const fs::path before = fs::current_path();
    fs::current_path(Dir() + "/sub");
    const struct {
        std::string path;
        Texts files;
    } cases[] = {
        {Dir() + "/link.vor", {File("a.vor")}},
        {Dir() + "/./sub/../a.vor", {File("a.vor")}},
        {"../a.vor", {File("a.vor")}},
        {"", {File("a.vor")}},
        {"d.vor", {File("a.vor"), File("sub/d.vor")}},
        {"./d.vor", {File("a.vor"), File("sub/d.vor")}},
    };
    for (const auto& c : cases) {
        frame_.OpenFile(c.path);
        EXPECT_EQ(Files(), c.files) << c.path;
        EXPECT_EQ(Active(), c.files.back()) << c.path;
    }
    // Another letter case is another name: here no file has it.
    frame_.OpenFile(Dir() + "/A.VOR");
    fs::current_path(before);
    EXPECT_EQ(Files(), (Texts{File("a.vor"), File("sub/d.vor")}));
    ASSERT_EQ(prompt_.Shown().size(), 1u);
    EXPECT_EQ(prompt_.Shown()[0].caption, "Error");
    EXPECT_EQ(prompt_.Shown()[0].icon, PromptIcon::kError);
    EXPECT_EQ(prompt_.Shown()[0].text, "File " + File("A.VOR") + " not found.");
}

// A name is shown as it is wherever the frame shows it: Qt's marks in it ("[*]" in a title,
// "&" in a menu entry) are neither read as marks nor taken away, and what cannot be printed
// is escaped as everywhere else.
TEST_F(Frame, EveryNameIsShownAsItIsInTheTitlesAndTheWindowMenu) {
    const struct {
        std::string name;
        std::string shown;
    } names[] = {
        {"bed[*]4.vor", "bed[*]4.vor"},
        {"amp&x&&y.vor", "amp&x&&y.vor"},
        {"[*][*][*]&[*&.vor", "[*][*][*]&[*&.vor"},
        {"all\n\xE2\x80\xAE\x1B\xE9.vor", "all\\n\\u202E\\x1B\\xE9.vor"},
    };
    frame_.show();
    TitleBarText titleBar;
    for (const auto& n : names) {
        vora::testing::RecordingFileBuilder b;
        b.UA(1);
        frame_.OpenFile(Write(b, n.name));
        const std::string path = File(n.shown);
        QMdiSubWindow* window = frame_.Area()->currentSubWindow();
        ASSERT_NE(window, nullptr) << path;
        ASSERT_TRUE(window->isMaximized()) << path;
        // The frame's title as the window system has it, naming the maximised window.
        EXPECT_EQ(frame_.windowHandle()->title().toStdString(), "VORA Viewer - [" + path + "]");

        emit frame_.WindowMenu()->aboutToShow();
        const QList<QAction*> items = frame_.WindowMenu()->actions();
        ASSERT_FALSE(items.isEmpty());
        // The menu shows its entry without the marks of the shortcut letter, the number's.
        EXPECT_EQ(items.back()->iconText().toStdString(),
                  std::to_string(frame_.Area()->subWindowList().size()) + " " + path);

        window->setStyle(&titleBar);
        window->showNormal();
        window->resize(frame_.Area()->viewport()->width(), 200);
        titleBar.painted.clear();
        window->grab();
        EXPECT_EQ(titleBar.painted, path);
        window->setStyle(nullptr);
        window->showMaximized();
    }
}

TEST_F(Frame, AFailedLoadLeavesNoWindowAndAWarningStillOpens) {
    frame_.show();
    frame_.OpenFile(Write(vora::testing::RecordingFileBuilder(), "notes.txt"));
    EXPECT_EQ(Files(), Texts{});
    EXPECT_EQ(prompt_.Texts(), Texts{"File type not recognized."});

    prompt_.Clear();
    frame_.OpenFile(Dir() + "/warned.vor");
    EXPECT_EQ(Files(), Texts{File("warned.vor")});
    ASSERT_EQ(prompt_.Shown().size(), 1u);
    EXPECT_EQ(
        prompt_.Shown()[0],
        (PromptMessage{
            "There was a problem opening the recording.\nPlease review Event Log for details.",
            "Warning", PromptButtons::kOk, PromptIcon::kExclamation}));
}

TEST_F(Frame, ThreeFilesOpenInTurnWithTheLastActive) {
    frame_.show();
    frame_.ProcessCommandLine({"a.vor", "", "sub/../b.vor", "c.vor"}, Dir());
    EXPECT_EQ(Files(), (Texts{File("a.vor"), File("b.vor"), File("c.vor")}));
    EXPECT_EQ(Active(), File("c.vor"));
    EXPECT_TRUE(prompt_.Shown().empty());
    // A name is a name, never split again at its blanks.
    frame_.ProcessCommandLine({"a.vor b.vor"}, Dir());
    EXPECT_EQ(prompt_.Texts(), Texts{"File " + File("a.vor b.vor") + " not found."});
}

TEST_F(Frame, TheFilesOfACommandLineThatCannotBeOpenedAreOneBox) {
    frame_.show();
    // Many missing files among those that open: one box, after the others are open. (Each
    // missing file costs a sanitized build on a loaded machine about half a second.)
    std::vector<std::string> arguments = {"a.vor"};
    for (int i = 1; i <= 40; ++i) {
        arguments.push_back("/nonexistent/f" + std::to_string(i) + ".vor");
    }
    arguments.push_back("notes.txt");
    arguments.push_back("b.vor");
    Write(vora::testing::RecordingFileBuilder(), "notes.txt");
    frame_.ProcessCommandLine(arguments, Dir());
    EXPECT_EQ(Files(), (Texts{File("a.vor"), File("b.vor")}));
    ASSERT_EQ(prompt_.Shown().size(), 1u);
    EXPECT_EQ(prompt_.Shown()[0].caption, "Error");
    EXPECT_EQ(prompt_.Shown()[0].icon, PromptIcon::kError);
    std::string expected = "41 files could not be opened:";
    for (int i = 1; i <= 10; ++i) {
        expected += "\nFile /nonexistent/f" + std::to_string(i) + ".vor not found.";
    }
    expected += "\n... and 31 more.";
    EXPECT_EQ(prompt_.Shown()[0].text, expected);

    // A reason that does not name its file gets the name; one failure is its own text.
    prompt_.Clear();
    frame_.ProcessCommandLine({"notes.txt", "/nonexistent/x.vor"}, Dir());
    EXPECT_EQ(prompt_.Texts(), Texts{"2 files could not be opened:\n" + File("notes.txt") +
                                     ": File type not recognized.\nFile /nonexistent/x.vor not "
                                     "found."});
    prompt_.Clear();
    frame_.ProcessCommandLine({"notes.txt"}, Dir());
    EXPECT_EQ(prompt_.Texts(), Texts{"File type not recognized."});
}

TEST_F(Frame, ABadCommandLineShowsTheUsageAndOpensNothing) {
    frame_.ProcessCommandLine({"-x", "a.vor"}, Dir());
    EXPECT_EQ(Files(), Texts{});
    ASSERT_EQ(prompt_.Shown().size(), 1u);
    EXPECT_EQ(prompt_.Shown()[0].caption, "vora_viewer_tests");
    EXPECT_EQ(prompt_.Shown()[0].icon, PromptIcon::kNone);
    EXPECT_NE(prompt_.Shown()[0].text.find("Unrecognized argument '-x'."), std::string::npos);
    EXPECT_NE(prompt_.Shown()[0].text.find("Usage: vora_viewer_tests [@argfile] [/?|h|help] "
                                           "[/v|version] [files]..."),
              std::string::npos);
}

TEST_F(Frame, FileOpenChoosesAmongRecordingFiles) {
    prompt_.ChooseNextFile(Dir() + "/b.vor");
    frame_.OnFileOpen();
    EXPECT_EQ(Files(), Texts{File("b.vor")});
    EXPECT_EQ(prompt_.Filters(),
              (std::vector<FileFilter>{{"VORA Files", {"*.VOR", "*.VOF", "*.VOF2"}}}));
    frame_.OnFileOpen();  // cancelled
    EXPECT_EQ(Files(), Texts{File("b.vor")});
}

TEST_F(Frame, HandOversWaitWhileAModalDialogIsOpen) {
    bool modal = true;
    std::vector<HandOver> served;
    HandOverQueue queue([&served](const HandOver& h) { served.push_back(h); },
                        [&modal] { return modal; });
    for (const HandOver& handOver : {HandOver{"/one", {"a"}}, HandOver{"/two", {"b"}}}) {
        ASSERT_TRUE(queue.Reserve(handOver));
        queue.Push(handOver);
    }
    QApplication::processEvents();
    EXPECT_TRUE(served.empty());
    modal = false;
    EXPECT_TRUE(QTest::qWaitFor([&served] { return served.size() == 2; }, 60000));
    EXPECT_EQ(served[0].workingDirectory, "/one");
    EXPECT_EQ(served[1].workingDirectory, "/two");
}

}  // namespace
