// Print to a queue whose print command takes its time: the command runs beside the
// interface thread, the window's second Print meanwhile is refused, the outcome comes as a
// box that names the recording and the printer and holds the last lines of the command's
// error output, a queue that passes the bound is given up on with a box that warns of a
// second copy, and the application's end while the command hangs neither waits for the
// bound nor leaves the printout behind.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <filesystem>
#include <string>

#include "testing/EventLoopWait.h"
#include "testing/ScopedEnvironment.h"
#include "testing/ScriptedPrompt.h"
#include "testing/TempDir.h"
#include "testing/TestApplication.h"
#include "viewer/print/PrintCommand.h"
#include "viewer/print/QueueHandOver.h"
#include "viewer/print/SharedPrinter.h"
#include "viewer/tests/FakePrintoutPages.h"
#include "viewer/tests/HangingPrintCommand.h"

namespace {

using vora::testing::RunEventsUntil;

const HandOverTarget kBed4{"Bed 4", "vora-ward"};

// The error output of a command that writes `lines` lines before it refuses the job.
std::string RefusalAfter(int lines) {
    std::string output;
    for (int line = lines - 8; line <= lines; ++line) {
        output += "lp: error line " + std::to_string(line) + "\n";
    }
    return output + "lp: the queue refused the job (1)";
}

// What the end of the application object does to the hand-overs still running.
void EndHandOversAsTheViewerEnds() {
    for (QObject* child : QCoreApplication::instance()->children()) {
        delete dynamic_cast<QueueHandOver*>(child);
    }
}

class QueueHandOverTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { vora::testing::EnsureTestApplication(); }
    void SetUp() override {
        ASSERT_TRUE(printer_.Ready());
        std::filesystem::create_directory(dir_.Path() / "spool");
    }
    void TearDown() override {
        SetQueueAnswerBound(std::chrono::milliseconds::zero());
        // A test that failed half-way leaves no hand-over to report into a later test.
        EndHandOversAsTheViewerEnds();
    }

    // Print of `owner` on the ward's queue.
    bool Print(QObject* owner) {
        PrintSettings settings = printer_.Settings();
        settings.printer = "vora-ward";
        prompt_.ChooseNextPrint(PrintChoice{settings, 0, 0});
        return RunPrintCommand(pages_, printer_, prompt_, "Bed 4", dir_.File("spool"), owner);
    }
    bool HandOversEnded() {
        return RunEventsUntil([] { return QueueHandOver::Running() == 0; });
    }

    vora::testing::TempDir dir_{"vora-queue-hand-over"};
    HangingPrintCommand lp_;
    SharedPrinter printer_{PrinterList{}};
    ScriptedPrompt prompt_;
    FakePrintoutPages pages_;
    QObject window_, otherWindow_;
};

// Print returns while the command still waits; the window's second Print says why it
// prints nothing, another window's Print goes on to its dialog; the command's end then
// decides the box, and the printout's folder goes either way. An error output of any length
// gives the box its last lines.
TEST_F(QueueHandOverTest, ThePrintReturnsAtOnceAndItsEndComesAsTheBox) {
    const std::string cannot =
        "The printout of \"Bed 4\" cannot be handed to the printer \"vora-ward\".\n";
    const struct {
        int exitCode;
        int errorLines;
        std::string box;  // none when empty
    } cases[] = {
        {0, 0, ""},
        {1, 0, cannot + "lp: the queue refused the job (1)"},
        {1, 3000, cannot + "\u2026\n" + RefusalAfter(3000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.errorLines);
        prompt_.Clear();
        const size_t dialogs = prompt_.PrintRequests().size();
        ASSERT_TRUE(Print(&window_)) << ::testing::PrintToString(prompt_.Texts());
        EXPECT_EQ(QueueHandOver::Running(), 1);
        EXPECT_EQ(QueueHandOver::Pending(&window_), kBed4);
        EXPECT_EQ(dir_.Entries("spool").size(), 1u);

        // No dialog is scripted: only a refusal or a Cancel can follow.
        EXPECT_FALSE(
            RunPrintCommand(pages_, printer_, prompt_, "Bed 4", dir_.File("spool"), &window_));
        EXPECT_EQ(prompt_.Texts(),
                  std::vector<std::string>{
                      "The printout of \"Bed 4\" is still being handed to the printer "
                      "\"vora-ward\".\nPrint it again once that has ended (the status bar says "
                      "so), or it may be printed twice."});
        EXPECT_EQ(prompt_.PrintRequests().size(), dialogs + 1);
        EXPECT_FALSE(
            RunPrintCommand(pages_, printer_, prompt_, "Bed 5", dir_.File("spool"), &otherWindow_));
        EXPECT_EQ(prompt_.PrintRequests().size(), dialogs + 2);
        prompt_.Clear();

        ASSERT_TRUE(lp_.Release(c.exitCode, c.errorLines));
        EXPECT_EQ(lp_.Received().substr(0, 5), "%PDF-");
        EXPECT_NE(lp_.Arguments().find("-d\nvora-ward\n-t\nBed 4\n-n\n1\n"), std::string::npos)
            << lp_.Arguments();
        ASSERT_TRUE(HandOversEnded());
        EXPECT_EQ(prompt_.Texts(),
                  c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box});
        EXPECT_EQ(dir_.Entries("spool"), std::vector<std::string>{});
        EXPECT_EQ(QueueHandOver::Pending(&window_), std::nullopt);
        EXPECT_FALSE(lp_.CommandExists());
    }
}

// A print command that cannot be started is told in the box when that is known; the
// interface thread does not wait for the program to load.
TEST_F(QueueHandOverTest, ACommandThatCannotStartIsToldInTheBox) {
    vora::testing::TempDir bin("vora-broken-lp");
    bin.Write("lp", "#!/no/such/shell\n");
    std::filesystem::permissions(bin.Path() / "lp", std::filesystem::perms::owner_all);
    vora::testing::ScopedEnvironment env;
    env.Set("PATH", bin.Path().string() + ":" + std::getenv("PATH"));
    ASSERT_TRUE(Print(&window_)) << ::testing::PrintToString(prompt_.Texts());
    ASSERT_TRUE(HandOversEnded());
    ASSERT_EQ(prompt_.Texts().size(), 1u);
    EXPECT_EQ(prompt_.Texts()[0],
              "The printout of \"Bed 4\" cannot be handed to the printer \"vora-ward\".\nexecvp: "
              "No such file or directory");
    EXPECT_EQ(dir_.Entries("spool"), std::vector<std::string>{});
}

// A queue that does not answer within the bound: the command is ended, its printout goes,
// and the box tells the user that the printout may still arrive and to look at the queue
// before printing again; then the window may print again.
TEST_F(QueueHandOverTest, AQueuePastTheBoundIsGivenUpOnWithAWarningOfASecondCopy) {
    SetQueueAnswerBound(std::chrono::milliseconds(500));
    ASSERT_TRUE(Print(&window_));
    ASSERT_TRUE(HandOversEnded());
    EXPECT_EQ(prompt_.Texts(),
              std::vector<std::string>{
                  "The print queue of the printer \"vora-ward\" did not confirm the printout of "
                  "\"Bed 4\" in time, and the viewer stopped waiting for it.\nThe printout may "
                  "still reach the printer: look at the print queue before printing again, or it "
                  "may be printed twice."});
    EXPECT_FALSE(lp_.CommandExists());
    EXPECT_EQ(dir_.Entries("spool"), std::vector<std::string>{});

    EXPECT_FALSE(RunPrintCommand(pages_, printer_, prompt_, "Bed 4", dir_.File("spool"), &window_));
    EXPECT_EQ(prompt_.PrintRequests().size(), 2u);
}

// The application object goes while the command hangs (the user chose to end at once): the
// command is ended and the printout goes; nobody is told (the windows are gone), and the end
// does not wait for the bound.
TEST_F(QueueHandOverTest, TheViewersEndWhileTheQueueHangsLeavesNothing) {
    ASSERT_TRUE(Print(&window_));
    const auto start = std::chrono::steady_clock::now();
    EndHandOversAsTheViewerEnds();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(QueueHandOver::Running(), 0);
    EXPECT_FALSE(lp_.CommandExists());
    EXPECT_EQ(dir_.Entries("spool"), std::vector<std::string>{});
    QCoreApplication::processEvents();
    EXPECT_EQ(prompt_.Texts(), std::vector<std::string>{});
}

}  // namespace
