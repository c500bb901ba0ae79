/*
 * Tests DirectoryJobController the way the dialog drives it. Start checks the two folders and
 * hands the run to a worker thread made by a factory that the tests can replace. Poll reports
 * progress until status.finished, and RequestClose asks before quitting a running job.
 * ScriptedPrompt records every message box and returns the answers queued with Answer. Later
 * Starts reuse one worker, while a worker that could not be created, or that died, is made anew at
 * the next Start.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <new>
#include <thread>

#include "anonymizer/DirectoryJobController.h"
#include "anonymizer/mt/MTExceptions.h"
#include "anonymizer/tests/TempDir.h"
#include "testing/RecordingCatalogue.h"
#include "testing/ScriptedPrompt.h"

using vora::testing::CaseRecording;

namespace {

using namespace std::chrono_literals;
using Texts = std::vector<std::string>;

// How long a run on a small folder may take on a machine as loaded as a test run makes it.
constexpr auto kPatience = 120s;

// A worker that dies as one out of memory does: it takes one run, ends it, and throws.
class DyingWorker : public RTSTask {
  public:
    // The thread is named and started at once, so it is already waiting when Start hands over the
    // run.
    explicit DyingWorker(std::shared_ptr<AnonJob> job) : job_(std::move(job)) {
        SetName("VorAnonTask");
        StartThread();
    }
    ~DyingWorker() override { StopThread(); }

    // WaitForRun returns false when the stop token fires with no run, and the thread then ends
    // normally. Otherwise FinishRun ends the run before the throw, so the controller sees a
    // finished run that wrote nothing while the thread itself is gone.
    int Run() override {
        if (job_->WaitForRun(StopToken())) {
            job_->FinishRun();
            throw std::bad_alloc();
        }
        return 0;
    }

  private:
    std::shared_ptr<AnonJob> job_;
};

class Controller : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directory(root_.Path() / "src");
        std::filesystem::create_directory(root_.Path() / "dst");
    }
    std::string Src() const { return root_.File("src"); }
    std::string Dst() const { return root_.File("dst"); }
    size_t OutputCount() const { return root_.Entries("dst").size(); }
    // Polls as the dialog's timer does until the run is over.
    DirectoryJobController::Status PollUntilFinished(DirectoryJobController& controller) {
        // The loop sleeps 10 ms between polls. On timeout it records a failure and returns a
        // default Status, so the caller's checks fail instead of hanging.
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < deadline) {
            DirectoryJobController::Status status = controller.Poll();
            if (status.finished) {
                return status;
            }
            std::this_thread::sleep_for(10ms);
        }
        ADD_FAILURE() << "the run did not finish";
        return {};
    }

    TempDir root_;
    ScriptedPrompt ui_;
};

TEST_F(Controller, StartRefusesIncompleteOrSameFolders) {
    DirectoryJobController controller(ui_);
    // The refusals cover an empty source, an empty destination, and the same folder reached
    // through a symlink with a trailing slash or through "src/./". Each is caught before any
    // worker exists.
    std::filesystem::create_directory_symlink(Src(), root_.File("alias"));
    EXPECT_FALSE(controller.Start("", Dst(), true, true));
    EXPECT_FALSE(controller.Start(Src(), "", true, true));
    EXPECT_FALSE(controller.Start(Src(), root_.File("alias") + "/", true, true));
    EXPECT_FALSE(controller.Start(Src(), root_.File("src/./"), true, true));
    EXPECT_EQ(ui_.Texts(), (Texts{"No source dir is given.", "No destination dir is given.",
                                  "Source and destination dir is the same.",
                                  "Source and destination dir is the same."}));
    for (const PromptMessage& m : ui_.Shown()) {
        EXPECT_EQ(m.caption, "Attention");
        EXPECT_EQ(m.icon, PromptIcon::kExclamation);
    }
    EXPECT_FALSE(controller.IsRunning());
    // With nothing running, RequestClose returns true without a question, so the shown count stays
    // at the four refusals.
    EXPECT_TRUE(controller.RequestClose());  // nothing running: no question
    EXPECT_EQ(ui_.Shown().size(), 4u);
}

TEST_F(Controller, RunsOnTheWorkerAndServesLaterRunsWithTheSameWorker) {
    CaseRecording("one").WriteFile(root_.File("src/1.vor"));
    // The second file is cut after 20 bytes, so its header fails. The queued Yes answers the abort
    // question, which gives two boxes: the question, then a summary that joins its caption, text
    // and path.
    CaseRecording("two").Truncate(20).WriteFile(root_.File("src/2.vof"));
    ui_.Answer(PromptAnswer::kYes);  // abort at the damaged file
    DirectoryJobController controller(ui_);
    ASSERT_TRUE(controller.Start(Src(), Dst(), true, true));
    const DirectoryJobController::Status status = PollUntilFinished(controller);
    EXPECT_EQ(status.progressText, "Finished Anonymizing !");
    EXPECT_EQ(status.currentFile, "2.vof");
    const std::vector<PromptMessage> shown = ui_.Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].caption, "File Header Error (UNEXPECTED_EOF)");
    EXPECT_EQ(shown[1], (PromptMessage{"Error with one or more files\n\nFile Header Error "
                                       "(UNEXPECTED_EOF): Error while processing the following "
                                       "file: " +
                                           root_.File("src/2.vof"),
                                       "Error", PromptButtons::kOk, PromptIcon::kExclamation}));
    // Only 1.vor produced a copy. currentFile still names 2.vof, where the run stopped.
    EXPECT_EQ(OutputCount(), 1u);

    // A second run on the same worker: both check boxes cleared.
    ui_.Clear();
    // With both kind flags false no file matches, so the second run on the same worker shows only
    // the notice.
    ASSERT_TRUE(controller.Start(Src(), Dst(), false, false));
    PollUntilFinished(controller);
    EXPECT_EQ(ui_.Texts(), Texts{"No files were found!"});
}

// The box after the run names the file that could not be written and the system's reason,
// beside the finished status.
TEST_F(Controller, AWriteFailureIsShownWithItsFileAndTheSystemsReason) {
    CaseRecording("one").WriteFile(root_.File("src/1.vor"));
    DirectoryJobController controller(ui_);
    DirectoryJobController::Status status;
    {
        // The size limit spans Start and every poll, because the worker writes while the test
        // polls. The summary carries the output path and the system's text for the failed write.
        const FileSizeLimit diskFull(40);
        ASSERT_TRUE(controller.Start(Src(), Dst(), true, true));
        status = PollUntilFinished(controller);
    }
    EXPECT_EQ(status.progressText, "Finished Anonymizing !");
    EXPECT_EQ(ui_.Texts(), Texts{"Error with one or more files\n\nCannot write the output file: " +
                                 Dst() + "/ONE_200307_00A0F4123456.VOR\nFile too large"});
    EXPECT_EQ(ui_.Shown()[0].caption, "Error");
    EXPECT_EQ(OutputCount(), 0u);
}

TEST_F(Controller, ClosingDuringARunAsksThenAbortsTheWaitingQuestionAndStopsTheWorker) {
    CaseRecording("bad").Truncate(20).WriteFile(root_.File("src/1.vor"));
    CaseRecording("good").WriteFile(root_.File("src/2.vor"));
    std::shared_ptr<AnonJob> job;
    // The factory wraps the default one so that the test keeps the job and can watch its
    // questions.
    DirectoryJobController controller(ui_, [&job](std::shared_ptr<AnonJob> created) {
        job = created;
        return DirectoryJobController::CreateVorAnonTask(std::move(created));
    });
    ASSERT_TRUE(controller.Start(Src(), Dst(), true, true));
    ASSERT_NE(job, nullptr);
    // The worker now waits on its question, which no poll has shown yet.
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    // The bad file comes first, so the worker stops on its abort question. HasPending turns true
    // before any Poll has shown that question.
    while (!job->Questions().HasPending() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(job->Questions().HasPending());
    EXPECT_TRUE(controller.IsRunning());
    // A second Start while running is refused with a notice, and the waiting question is still not
    // shown.
    EXPECT_FALSE(controller.Start(Src(), Dst(), true, true));
    EXPECT_EQ(ui_.Texts(), Texts{"Wait while Anonymizing..."});

    // With no answer queued, the prompt's "No" keeps the run going. The second RequestClose gets
    // the queued Yes, and the worker's waiting question is then answered with abort.
    EXPECT_FALSE(controller.RequestClose());  // "No": the run goes on
    ui_.Answer(PromptAnswer::kYes);
    EXPECT_TRUE(controller.RequestClose());
    const std::vector<PromptMessage> shown = ui_.Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1], (PromptMessage{"An \"Anonymizer\" job is running.\n\nQuit anyway?",
                                       "Attention", PromptButtons::kYesNo, PromptIcon::kQuestion}));
    EXPECT_EQ(shown[2], shown[1]);
    // The waiting question was answered "abort": the good file was never reached.
    EXPECT_FALSE(controller.IsRunning());
    EXPECT_EQ(OutputCount(), 0u);
}

TEST_F(Controller, AWorkerThatCannotBeCreatedRefusesTheRun) {
    int attempts = 0;
    // The factory throws as a failed thread start does. Start must catch it, show the error and
    // leave no run, and the next Start calls the factory again.
    DirectoryJobController controller(ui_, [&attempts](std::shared_ptr<AnonJob>) {
        ++attempts;
        throw MTException("Couldn't start thread", 11);
        return std::unique_ptr<RTSTask>();
    });
    EXPECT_FALSE(controller.Start(Src(), Dst(), true, true));
    EXPECT_FALSE(controller.Start(Src(), Dst(), true, true));  // tried again
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(ui_.Shown()[0],
              (PromptMessage{"VorAnonTask:\n\nCouldn't create Internal Thread", "Error",
                             PromptButtons::kOk, PromptIcon::kExclamation}));
    EXPECT_FALSE(controller.IsRunning());
    // Poll with no run reports finished, so a polling dialog can stop.
    EXPECT_TRUE(controller.Poll().finished);
}

TEST_F(Controller, AWorkerThatDiedIsReplacedAtTheNextStart) {
    CaseRecording("one").WriteFile(root_.File("src/1.vor"));
    const RTSTask* dying = nullptr;
    int created = 0;
    DirectoryJobController controller(
        ui_, [&](std::shared_ptr<AnonJob> job) -> std::unique_ptr<RTSTask> {
            // The first call gives a DyingWorker and every later call the real worker.
            if (created++ > 0)
                return DirectoryJobController::CreateVorAnonTask(std::move(job));
            auto task = std::make_unique<DyingWorker>(std::move(job));
            dying = task.get();
            return task;
        });
    ASSERT_TRUE(controller.Start(Src(), Dst(), true, true));
    PollUntilFinished(controller);
    // Waiting for the thread's exit makes sure the worker is gone before the next Start. That
    // Start must then build a second worker and produce the copy.
    ASSERT_TRUE(dying->Thread()->WaitForExit(kPatience));
    EXPECT_EQ(OutputCount(), 0u);

    ASSERT_TRUE(controller.Start(Src(), Dst(), true, true));
    PollUntilFinished(controller);
    EXPECT_EQ(created, 2);
    EXPECT_EQ(OutputCount(), 1u);
}

}  // namespace
