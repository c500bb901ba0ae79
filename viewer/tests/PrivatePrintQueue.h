#pragma once
// The private print scheduler of tools/private-cups.sh for one test: started in its own
// folder, made this process's print server, and stopped again. Where it cannot start, the
// test is skipped with the scheduler's reason.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QFileInfo>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "testing/ChildProcess.h"
#include "testing/ScopedEnvironment.h"
#include "testing/TempDir.h"

class PrivatePrintQueue {
  public:
    static constexpr const char* kQueue = "vora-pdf";

    // Starts the scheduler; the reason it cannot start, empty when it runs.
    std::string Start() {
        const vora::testing::ChildResult r =
            vora::testing::RunChild({"/bin/bash", Script(), "start", dir_.Path().string()}, {}, 60);
        if (r.exitCode != 0) {
            return r.error.empty() ? "exit code " + std::to_string(r.exitCode) : r.error;
        }
        started_ = true;
        env_.Set("CUPS_SERVER", (dir_.Path() / "cups.sock").string());
        ForgetPrintServer();
        return {};
    }
    ~PrivatePrintQueue() {
        Resume();
        if (started_) {
            vora::testing::RunChild({"/bin/bash", Script(), "stop", dir_.Path().string()}, {}, 30);
        }
        env_.Restore();
        ForgetPrintServer();
    }

    // The document of the queue's next finished job, waiting a bounded time for it; empty
    // when none arrived.
    std::string WaitForJob(int jobsBefore = 0) const {
        const QDir out(QString::fromStdString((dir_.Path() / "out").string()));
        for (int i = 0; i < 600; ++i) {
            const QFileInfoList jobs = out.entryInfoList({"job-*.pdf"}, QDir::Files, QDir::Name);
            if (jobs.size() > jobsBefore) {
                return jobs.back().absoluteFilePath().toStdString();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return {};
    }
    // Stops the scheduler where it is (SIGSTOP): it takes connections and never answers.
    bool Pause() {
        paused_ = Signal(SIGSTOP);
        return paused_;
    }
    void Resume() {
        if (paused_) {
            Signal(SIGCONT);
            paused_ = false;
        }
    }
    std::string Log() const { return vora::testing::ReadFileText(dir_.Path() / "log/error_log"); }

  private:
    // The print library keeps the server it read from the environment the first time this
    // thread asked for printers; an earlier test of the process may have asked already, and
    // a later one must not reach this scheduler once it is gone. Setting none makes it read
    // the environment again. Nothing to forget while the library is not loaded.
    static void ForgetPrintServer() {
        void* library = ::dlopen("libcups.so.2", RTLD_NOW | RTLD_NOLOAD);
        if (library == nullptr)
            return;
        using SetServer = void (*)(const char*);
        if (auto set = reinterpret_cast<SetServer>(::dlsym(library, "cupsSetServer")))
            set(nullptr);
        ::dlclose(library);
    }

    static std::string Script() { return std::string(VORA_SOURCE_DIR) + "/tools/private-cups.sh"; }

    bool Signal(int signal) const {
        const std::string pid = vora::testing::ReadFileText(dir_.Path() / "cupsd.pid");
        return started_ && !pid.empty() && ::kill(std::stoi(pid), signal) == 0;
    }

    // Short: the socket's path must fit the system's limit.
    vora::testing::TempDir dir_{"vcups"};
    bool started_ = false;
    vora::testing::ScopedEnvironment env_;
    bool paused_ = false;
};
