#include "anonymizer/VorAnonTask.h"

#include "anonymizer/AnonRun.h"

namespace {

// Works only on what it holds itself, so that a worker given up on at exit never touches
// a destroyed task.
int RunWorkerLoop(const std::shared_ptr<AnonJob> job, const std::stop_token stop) {
    while (const std::optional<AnonJobParameters> parameters = job->WaitForRun(stop)) {
        const bool completed = RunAnonJob(*parameters, *job, job->Questions(), stop);
        if (!completed && !stop.stop_requested()) {
            // Shown before the run counts as finished, so the dialog's poll is still
            // there to carry the box.
            job->Questions().ShowMessage({"Error with one or more files", "Error",
                                          PromptButtons::kOk, PromptIcon::kExclamation});
        }
        job->FinishRun();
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
