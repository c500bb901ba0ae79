#pragma once
// The state a directory run shares between the dialog's thread and the worker: the job's
// parameters, the busy flag, the progress texts and the worker's questions. The dialog
// writes the parameters only while no run is going on; every text is read as a copy.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>

#include "anonymizer/PromptRelay.h"

struct AnonJobParameters {
    std::string sourceDir;       // ends in "/"
    std::string destinationDir;  // ends in "/"
    bool anonymizeVof = false;
    bool anonymizeVor = false;
};

struct AnonJobProgress {
    std::string progressText;  // "2/3 file(s) anonymized"
    std::string currentFile;   // name without the folder
};

class AnonJob {
  public:
    // A run is requested or going on.
    bool IsBusy() const { return busy_.load(std::memory_order_acquire); }

    // Dialog side: requests a run; false, and nothing changed, while one is going on.
    bool Start(const AnonJobParameters& parameters);

    // Worker side: waits for a run to be requested; nothing once a stop is requested.
    std::optional<AnonJobParameters> WaitForRun(std::stop_token stop);
    void FinishRun();

    void SetProgressText(std::string text);
    void SetCurrentFile(std::string name);
    AnonJobProgress Progress() const;

    PromptRelay& Questions() { return questions_; }

  private:
    mutable std::mutex lock_;
    std::condition_variable_any wake_;
    std::atomic<bool> busy_{false};
    AnonJobParameters parameters_;
    AnonJobProgress progress_;
    PromptRelay questions_;
};
