#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>

#include "platform/posix/AtomicOutputFile.h"
#include "platform/posix/TemporaryFileSweep.h"
#include "testing/DefaultHangup.h"
#include "testing/TempDir.h"

namespace {

// Runs `body` in a child process, which must end by `signal`; a body that finds something
// amiss ends with an exit code instead.
::testing::AssertionResult EndsBy(int signal, const std::function<void()>& body) {
    const pid_t child = fork();
    if (child < 0)
        return ::testing::AssertionFailure() << "fork: " << strerror(errno);
    if (child == 0) {
        body();
        _exit(4);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return ::testing::AssertionFailure() << "waitpid: " << strerror(errno);
    if (!WIFSIGNALED(status))
        return ::testing::AssertionFailure() << "exit code " << WEXITSTATUS(status);
    if (WTERMSIG(status) != signal)
        return ::testing::AssertionFailure() << "ended by " << strsignal(WTERMSIG(status));
    return ::testing::AssertionSuccess();
}

// A process ended by any of the three signals while it writes a named temporary file
// leaves no file, and still ends by that signal.
TEST(TemporaryFileSweep, EachEndingSignalRemovesTheTemporaryFile) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        vora::testing::TempDir dir;
        EXPECT_TRUE(EndsBy(signal, [&dir, signal] {
            AtomicOutputFile::CreateError error;
            auto file = AtomicOutputFile::Create(dir.File("out"), {}, error,
                                                 AtomicOutputFile::Temporary::kNamed);
            const bool written = file && file->Write("part", 4) && file->Flush();
            // The temporary file must exist for the signal to have something to remove.
            if (!written || dir.Entries().size() != 1)
                _exit(3);
            raise(signal);
        }));
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{});
    }
}

// A private folder a child process writes into: the signal ends the child first, then
// empties and removes the folder; a folder and a child already forgotten are left alone.
TEST(TemporaryFileSweep, AFolderAndTheChildWritingIntoItGoWithTheSignal) {
    vora::testing::TempDir dir;
    const std::string folder = dir.File("private");
    const std::string kept = dir.File("kept");
    int pids[2];
    ASSERT_EQ(pipe(pids), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pids[0]);
        if (mkdir(folder.c_str(), 0700) != 0 || mkdir(kept.c_str(), 0700) != 0)
            _exit(3);
        const pid_t writer = fork();
        if (writer == 0) {
            std::ofstream(folder + "/copy.VOF.tmp") << "part";
            for (;;)
                pause();
        }
        vora::posix::RegisterChildProcess(writer);
        vora::posix::RegisterTemporaryFolder(folder.c_str());
        vora::posix::ForgetTemporaryFile(vora::posix::RegisterTemporaryFolder(kept.c_str()));
        while (access((folder + "/copy.VOF.tmp").c_str(), F_OK) != 0) {
        }
        if (write(pids[1], &writer, sizeof writer) != sizeof writer)
            _exit(4);
        raise(SIGTERM);
        _exit(5);
    }
    close(pids[1]);
    pid_t writer = 0;
    ASSERT_EQ(read(pids[0], &writer, sizeof writer), static_cast<ssize_t>(sizeof writer));
    close(pids[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit code " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    // Reaped by the handler, not left running under another parent.
    EXPECT_EQ(kill(writer, 0), -1);
    EXPECT_EQ(errno, ESRCH);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"kept"});
}

// A program with an orderly end of its own: the first of the three signals only reaches its
// pipe, with the file still there; a second one sweeps and ends the process by that signal.
TEST(TemporaryFileSweep, ADeferredFirstSignalReachesThePipeAndASecondOneSweeps) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        vora::testing::TempDir dir;
        EXPECT_TRUE(EndsBy(signal, [&dir, signal] {
            int ends[2];
            if (pipe(ends) != 0)
                _exit(3);
            vora::posix::DeferFirstEndSignal(ends[1]);
            const std::string file = dir.File("printout.pdf");
            std::ofstream(file) << "part";
            if (vora::posix::RegisterTemporaryFile(file.c_str()) < 0)
                _exit(3);
            raise(signal);
            char number = 0;
            if (read(ends[0], &number, 1) != 1 || number != signal ||
                vora::posix::DeferredEndSignal() != signal || dir.Entries().size() != 1)
                _exit(5);
            raise(signal);
        }));
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{});
    }
}

// A program that has ended in order ends by the signal that asked for it, as its parent
// expects.
TEST(TemporaryFileSweep, EndBySignalEndsTheProcessByIt) {
    EXPECT_TRUE(EndsBy(SIGTERM, [] {
        int ends[2];
        if (pipe(ends) != 0)
            _exit(3);
        vora::posix::DeferFirstEndSignal(ends[1]);
        raise(SIGTERM);
        vora::posix::DeferFirstEndSignal(-1);
        vora::posix::EndBySignal(vora::posix::DeferredEndSignal());
    }));
}

}  // namespace
