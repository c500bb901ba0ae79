// How a normal start's run ends, on Qt's offscreen platform: with its frame, whatever is
// still queued behind the close, and with a window layout that cannot be saved said on the
// error stream beside its box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <filesystem>
#include <optional>
#include <sstream>

#include "platform/registry/RegHive.h"
#include "testing/ScriptedPrompt.h"
#include "testing/TestApplication.h"
#include "testing/vora-dump/tests/PipelineModules.h"
#include "viewer/ViewerExitCode.h"
#include "viewer/ViewerProgram.h"
#include "viewer/commands/CommandTable.h"
#include "viewer/frame/MainFrame.h"
#include "viewer/tests/StandInRecordingWindow.h"

namespace {

namespace fs = std::filesystem;

class ViewerEnd : public vora::testing::PipelineTest {
  protected:
    static void SetUpTestSuite() { vora::testing::EnsureTestApplication(); }
    void SetUp() override {
        PipelineTest::SetUp();
        frame_.show();
    }

    // What the run returned, or nothing when it was still running after a patience far
    // beyond what the queued calls take.
    std::optional<int> Run(std::ostream& err) {
        bool stopped = false;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&stopped] {
            stopped = true;
            QCoreApplication::exit();
        });
        guard.start(30000);
        const int code = RunUntilClosed(frame_, err);
        return stopped ? std::nullopt : std::optional<int>(code);
    }
    // A call the event loop makes once it runs, behind those queued before it.
    void Queue(QObject* context, std::function<void()> call) {
        QMetaObject::invokeMethod(context, std::move(call), Qt::QueuedConnection);
    }

    ScriptedPrompt prompt_;
    StandInRecordingWindowFactory windows_{prompt_};
    MainFrame frame_{prompt_, windows_};
};

// The keys Alt+F C, Alt+F X, Alt+F X typed while the viewer was busy: the second File menu
// opens after the frame has closed.
TEST_F(ViewerEnd, TheRunEndsWithTheFrameWhateverIsQueuedBehindItsClose) {
    vora::testing::RecordingFileBuilder b;
    frame_.OpenFile(Write(b.UA(1), "a.vor"));
    ASSERT_EQ(frame_.Area()->subWindowList().size(), 1);
    QMenu* file = frame_.menuBar()->actions().first()->menu();
    Queue(&frame_, [this] { frame_.OnCommand(command::kClose); });
    Queue(&frame_, [this] { frame_.OnCommand(command::kExit); });
    Queue(file, [file] { file->popup(QPoint(0, 0)); });
    Queue(&frame_, [this] {
        frame_.OnCommand(command::kExit);
        frame_.menuBar()->actions().first()->menu()->hide();
    });
    std::ostringstream err;
    EXPECT_EQ(Run(err), kViewerExitSuccess) << "the run went on without a window";
    EXPECT_FALSE(frame_.isVisible());
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(prompt_.Shown().size(), 0u);
}

// A normal start ends with 0 as the README says; the box may go unseen on the way out, so
// the failure is on standard error too.
TEST_F(ViewerEnd, ALayoutThatCannotBeSavedIsSaidOnTheErrorStreamAndTheCodeStays0) {
    // Writers lock the hive through this file: a folder in its place fails every write.
    const std::string hive = RegHiveFilePath(HKEY_CURRENT_USER);
    fs::create_directory(hive + ".lock");
    Queue(&frame_, [this] { frame_.OnCommand(command::kExit); });
    std::ostringstream err;
    EXPECT_EQ(Run(err), kViewerExitSuccess);
    ASSERT_EQ(prompt_.Shown().size(), 1u);
    const std::string said = prompt_.Shown()[0].text;
    EXPECT_EQ(said.rfind("The window's place and toolbars cannot be saved in \"" + hive + "\".\n", 0),
              0u)
        << said;
    EXPECT_EQ(err.str(), "voraviewer: " + said + "\n");
}

}  // namespace
