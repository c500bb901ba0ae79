#include "anonymizer/VorAnonTask.h"

#include "anonymizer/AnonRun.h"

namespace {

// Ends the run however its body is left: a run that throws (only out of memory can) ends
// the worker, and a busy flag left set would show the dialog a run that never finishes.
class FinishRunOnExit {
  public:
    explicit FinishRunOnExit(AnonJob& job) : job_(job) {}
    ~FinishRunOnExit() { job_.FinishRun(); }
    FinishRunOnExit(const FinishRunOnExit&) = delete;
    FinishRunOnExit& operator=(const FinishRunOnExit&) = delete;

  private:
    AnonJob& job_;
};

// Works only on what it holds itself, so that a worker given up on at exit never touches
// a destroyed task.
int RunWorkerLoop(const std::shared_ptr<AnonJob> job, const std::stop_token stop) {
    while (const std::optional<AnonJobParameters> parameters = job->WaitForRun(stop)) {
        const FinishRunOnExit finish(*job);
        const AnonRunEnd end = RunAnonJob(*parameters, *job, job->Questions(), stop);
        if (!end.completed && !stop.stop_requested()) {
            // Shown before the run counts as finished, so the dialog's poll is still
            // there to carry the box.
            std::string text = "Error with one or more files";
            if (!end.failure.empty()) {
                text += "\n\n" + end.failure;
            }
            job->Questions().ShowMessage(
                {std::move(text), "Error", PromptButtons::kOk, PromptIcon::kExclamation});
        }
    }
    return 0;
}

}  // namespace

VorAnonTask::VorAnonTask(std::shared_ptr<AnonJob> job) : job_(std::move(job)) {
    SetName("VorAnonTask");
    StartThread();
}

VorAnonTask::~VorAnonTask() {
    StopThread();
}

int VorAnonTask::Run() {
    return RunWorkerLoop(job_, StopToken());
}
