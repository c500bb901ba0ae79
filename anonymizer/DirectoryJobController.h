#pragma once
// What the directory dialog does, without widgets: the Start checks, starting the worker,
// the 100 ms poll of the progress texts (which also carries the worker's questions to the
// user) and the question before closing during a run. The dialog only shows the results.
#include <functional>
#include <memory>
#include <string>

#include "anonymizer/AnonJob.h"
#include "anonymizer/mt/RTSTask.h"
#include "platform/ui/Prompt.h"

class DirectoryJobController {
  public:
    // Creates the worker at the first Start; throws MTException when its thread cannot be
    // started.
    using TaskFactory = std::function<std::unique_ptr<RTSTask>(std::shared_ptr<AnonJob>)>;
    static std::unique_ptr<RTSTask> CreateVorAnonTask(std::shared_ptr<AnonJob> job);

    explicit DirectoryJobController(Prompt& ui, TaskFactory factory = CreateVorAnonTask);
    ~DirectoryJobController();
    DirectoryJobController(const DirectoryJobController&) = delete;
    DirectoryJobController& operator=(const DirectoryJobController&) = delete;

    // The Start button. True when a run started: poll from now on.
    bool Start(const std::string& sourceDir, const std::string& destinationDir, bool vof, bool vor);

    struct Status {
        std::string progressText;
        std::string currentFile;
        bool finished = false;  // stop polling
    };
    Status Poll();

    // The close box and Escape: true when the dialog may close. During a run the user is
    // asked first; "Yes" answers what the worker waits on with "abort", stops the run
    // (the file in progress leaves nothing behind) and waits for the worker.
    bool RequestClose();

    bool IsRunning() const { return task_ && job_->IsBusy(); }

  private:
    void StopWorker();

    Prompt& ui_;
    TaskFactory factory_;
    std::shared_ptr<AnonJob> job_ = std::make_shared<AnonJob>();
    std::unique_ptr<RTSTask> task_;
    bool serving_ = false;  // a worker question is on screen (the poll runs again under it)
};

// True when both name one existing folder (device and inode), however spelt; folders that
// do not exist are compared by their normalised absolute spelling.
bool SameDirectory(const std::string& a, const std::string& b);
