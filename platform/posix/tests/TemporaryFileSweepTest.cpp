#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/posix/AtomicOutputFile.h"
#include "testing/TempDir.h"

namespace {

// A process ended by any of the three signals while it writes a named temporary file
// leaves no file, and still ends by that signal.
TEST(TemporaryFileSweep, EachEndingSignalRemovesTheTemporaryFile) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        vora::testing::TempDir dir;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            AtomicOutputFile::CreateError error;
            auto file = AtomicOutputFile::Create(dir.File("out"), {}, error,
                                                 AtomicOutputFile::Temporary::kNamed);
            const bool written = file && file->Write("part", 4) && file->Flush();
            // The temporary file must exist for the signal to have something to remove.
            if (!written || dir.Entries().size() != 1)
                _exit(3);
            raise(signal);
            _exit(4);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit code " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{});
    }
}

}  // namespace
