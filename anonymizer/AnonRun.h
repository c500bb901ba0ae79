#pragma once
// One directory run: list the source folder, then anonymize every listed file into the
// destination folder, keeping the progress texts up to date. The run stops at the first
// file that says stop (an output that cannot be written, or "Yes" to the abort question)
// and at a stop request, which is seen between files and between records.
#include <stop_token>
#include <string>

#include "anonymizer/AnonJob.h"
#include "platform/ui/Prompt.h"

// "<done>/<total> file(s) anonymized"
std::string ProgressText(size_t done, size_t total);

struct AnonRunEnd {
    bool completed = true;  // false when the run stopped early
    // After a run stopped at a file: the file and why, each on its own line.
    std::string failure;
};

AnonRunEnd RunAnonJob(const AnonJobParameters& parameters, AnonJob& job, Prompt& questions,
                      std::stop_token stop = {});
