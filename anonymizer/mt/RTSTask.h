#pragma once
// A named unit of work that runs on its own thread. The body (Run) runs once; an exception
// that escapes it is reported to the message catalogue as S042 and ends the thread with
// exit code 1.
//
// A task stops cooperatively: StopThread asks Run to stop (through StopToken) and polls the
// thread up to 11 times, kPollPeriod apart, waking as soon as it ends. A thread still
// running after that is reported as S038 and left to end with the process.
//
// A derived task names itself (SetName) and then calls StartThread in its constructor, and
// calls StopThread first thing in its destructor: the base destructor runs only after the
// derived members are gone, too late for a thread that still uses them. The base
// destructor stops too, for tasks whose thread has ended.
#include <chrono>
#include <memory>
#include <stop_token>
#include <string>

#include "anonymizer/mt/MTThread.h"

class RTSTask : public MTThreadHandler {
  public:
    static constexpr int kPolls = 11;
    static constexpr std::chrono::milliseconds kPollPeriod{1000};

    ~RTSTask() override;
    RTSTask(const RTSTask&) = delete;
    RTSTask& operator=(const RTSTask&) = delete;

    int Execute() final;
    virtual int Run() = 0;

    const std::string& Name() const { return name_; }
    // Before StartThread: the thread reads the name.
    void SetName(std::string name) { name_ = std::move(name); }

    // Null until StartThread succeeded, and again after StopThread.
    const RTSThread* Thread() const { return thread_.get(); }

  protected:
    explicit RTSTask(std::chrono::milliseconds pollPeriod = kPollPeriod);

    // Throws MTException when no thread can be started.
    void StartThread();
    // Idempotent; returns when the thread has ended or has been given up on.
    void StopThread() noexcept;
    std::stop_token StopToken() const { return stop_.get_token(); }

  private:
    std::stop_source stop_;
    std::unique_ptr<RTSThread> thread_;
    std::string name_;
    std::chrono::milliseconds pollPeriod_;
};
