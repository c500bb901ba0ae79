#pragma once
// The directory mode's worker: waits for a run to be requested, runs it, and waits again,
// until it is asked to stop. Created at the first Start; it serves every later run.
#include <memory>

#include "anonymizer/AnonJob.h"
#include "anonymizer/mt/RTSTask.h"

class VorAnonTask : public RTSTask {
  public:
    // Throws MTException when its thread cannot be started.
    explicit VorAnonTask(std::shared_ptr<AnonJob> job);
    ~VorAnonTask() override;

    int Run() override;

  private:
    std::shared_ptr<AnonJob> job_;
};
