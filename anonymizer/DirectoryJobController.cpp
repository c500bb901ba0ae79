/*
 * Serves a directory run from the dialog's thread. Start checks the folders, recreates the worker
 * task when it is missing or its thread has exited, and requests the run on the job shared with
 * the task. Poll answers the worker's pending questions and reads the progress; RequestClose and
 * the destructor shut the question relay down and release the task.
 */
#include "anonymizer/DirectoryJobController.h"

#include <sys/stat.h>

#include <filesystem>
#include <new>

#include "anonymizer/VorAnonTask.h"
#include "anonymizer/mt/MTExceptions.h"

namespace {

PromptMessage Attention(std::string text) {
    return {std::move(text), "Attention", PromptButtons::kOk, PromptIcon::kExclamation};
}

PromptMessage Error(std::string text) {
    return {std::move(text), "Error", PromptButtons::kOk, PromptIcon::kExclamation};
}

std::string WithSlash(std::string dir) {
    // The trailing slash makes "a" and "a/" compare equal, and the job's folders end in "/" as
    // AnonJobParameters expects.
    if (!dir.empty() && dir.back() != '/') {
        dir += '/';
    }
    return dir;
}

}  // namespace

bool SameDirectory(const std::string& a, const std::string& b) {
    struct stat sa {};
    struct stat sb {};
    const bool haveA = stat(a.c_str(), &sa) == 0;
    const bool haveB = stat(b.c_str(), &sb) == 0;
    // Existing folders are compared by device and inode, so a link or another spelling of one
    // folder still matches.
    if (haveA && haveB) {
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    }
    if (haveA != haveB) {
        return false;
    }
    // When neither folder exists, normalized absolute paths are compared: "x/./y" and "x/y/" both
    // become "<cwd>/x/y/".
    std::error_code error;
    const auto normal = [&error](const std::string& p) {
        return std::filesystem::absolute(p, error).lexically_normal().string();
    };
    return normal(WithSlash(a)) == normal(WithSlash(b));
}

std::unique_ptr<RTSTask> DirectoryJobController::CreateVorAnonTask(std::shared_ptr<AnonJob> job) {
    return std::make_unique<VorAnonTask>(std::move(job));
}

DirectoryJobController::DirectoryJobController(Prompt& ui, TaskFactory factory)
    : ui_(ui), factory_(std::move(factory)) {}

DirectoryJobController::~DirectoryJobController() {
    StopWorker();
}

bool DirectoryJobController::Start(const std::string& sourceDir, const std::string& destinationDir,
                                   bool vof, bool vor) {
    if (sourceDir.empty()) {
        ui_.ShowMessage(Attention("No source dir is given."));
        return false;
    }
    if (destinationDir.empty()) {
        ui_.ShowMessage(Attention("No destination dir is given."));
        return false;
    }
    if (SameDirectory(sourceDir, destinationDir)) {
        ui_.ShowMessage(Attention("Source and destination dir is the same."));
        return false;
    }
    if (IsRunning()) {
        ui_.ShowMessage(Attention("Wait while Anonymizing..."));
        return false;
    }
    // A zero timeout only asks whether the worker thread has already exited.
    if (task_ && task_->Thread() && task_->Thread()->WaitForExit(std::chrono::milliseconds(0))) {
        // The worker died (only running out of memory ends it): a new one serves this run,
        // or the run would wait for ever.
        task_.reset();
    }
    if (!task_) {
        // Without a worker no run can go on: refuse, and try again at the next Start.
        try {
            task_ = factory_(job_);
        } catch (const MTException&) {
            ui_.ShowMessage(Error("VorAnonTask:\n\nCouldn't create Internal Thread"));
            return false;
        } catch (const std::bad_alloc&) {
        }
        if (!task_) {
            ui_.ShowMessage(Error("VorAnonTask:\n\nCouldn't create Task"));
            return false;
        }
    }
    // The job repeats the busy check under its own lock; false here means a run was already
    // requested.
    return job_->Start({WithSlash(sourceDir), WithSlash(destinationDir), vof, vor});
}

DirectoryJobController::Status DirectoryJobController::Poll() {
    // serving_ stops a Poll made while questions are being shown from serving them again in a
    // nested call.
    if (!serving_) {
        serving_ = true;
        job_->Questions().ServePending(ui_);
        serving_ = false;
    }
    AnonJobProgress progress = job_->Progress();
    Status status{std::move(progress.progressText), std::move(progress.currentFile), false};
    // The run counts as finished only when no run is going on and no question from the worker
    // still waits for an answer.
    if (!IsRunning() && !job_->Questions().HasPending()) {
        status.progressText = "Finished Anonymizing !";
        status.finished = true;
    }
    return status;
}

bool DirectoryJobController::RequestClose() {
    if (IsRunning()) {
        const PromptAnswer answer =
            ui_.ShowMessage({"An \"Anonymizer\" job is running.\n\nQuit anyway?", "Attention",
                             PromptButtons::kYesNo, PromptIcon::kQuestion});
        // Any answer but Yes keeps the dialog open and the run going.
        if (answer != PromptAnswer::kYes) {
            return false;
        }
    }
    StopWorker();
    return true;
}

void DirectoryJobController::StopWorker() {
    job_->Questions().Shutdown();
    task_.reset();
}
