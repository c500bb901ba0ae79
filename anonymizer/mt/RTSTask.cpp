/*
 * Runs a task's body on an RTSThread and stops it cooperatively, by requesting a stop and polling
 * until the thread ends or the polls run out.
 */
#include "anonymizer/mt/RTSTask.h"

#include "anonymizer/MessageCatalogue.h"
#include "anonymizer/mt/ExceptionDescription.h"

RTSTask::RTSTask(std::chrono::milliseconds pollPeriod) : pollPeriod_(pollPeriod) {}

RTSTask::~RTSTask() {
    StopThread();
}

void RTSTask::StartThread() {
    if (!thread_) {
        thread_ = std::make_unique<RTSThread>(*this);
    }
}

void RTSTask::StopThread() noexcept {
    if (!thread_) {
        return;
    }
    try {
        stop_.request_stop();
        // An already ended thread skips the polls. Otherwise there are up to kPolls waits of
        // pollPeriod_, each returning as soon as the thread ends.
        bool ended = thread_->GetExitCode() != MTThread::kStillActive;
        for (int poll = 0; !ended && poll < kPolls; ++poll) {
            ended = thread_->WaitForExit(pollPeriod_);
        }
        if (!ended) {
            ReportMessage(catalogue::S038, "");
        }
        thread_.reset();
    } catch (...) {
        thread_.release();  // its state is unknown: leave the thread to the process
        ReportMessage(catalogue::S039, "");
    }
}

int RTSTask::Execute() {
    // Copied before Run, so the report does not read name_ of a task destroyed while Run was
    // running.
    const std::string name = name_;
    try {
        return Run();
    } catch (...) {
        std::string message = DescribeException(std::current_exception());
        if (!name.empty()) {
            message += " in thread: " + name;
        }
        ReportMessage(catalogue::S042, message);
        return 1;
    }
}
