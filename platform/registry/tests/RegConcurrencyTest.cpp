/*
 * Forks two writer processes that each run kWrites transactions on Software\Shared in
 * HKEY_LOCAL_MACHINE, while a thread of the parent reads the hive file straight from disk with
 * LoadHiveFile. It checks that every read parses, that no writer's DWORD ever goes backwards, that
 * both writers' last values survive, and that no temporary file is left in the registry directory.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/registry/RegHiveFile.h"
#include "platform/registry/RegKey.h"
#include "platform/registry/RegTransaction.h"
#include "testing/TempRegistry.h"

namespace {

constexpr int kWrites = 1000;

// Each writer sets its own values to 0..kWrites-1 through independent read-modify-write
// cycles, one atomic update each.
[[noreturn]] void RunWriter(const std::string& valueName) {
    // A new transaction per iteration, so the hive lock is taken and released kWrites times and
    // the two writers interleave their read-modify-write cycles.
    for (int i = 0; i < kWrites; ++i) {
        RegTransaction tx({HKEY_LOCAL_MACHINE});
        RegKey k;
        if (tx.Status() != ERROR_SUCCESS ||
            RegKey::Create(HKEY_LOCAL_MACHINE, "Software\\Shared", &k) != ERROR_SUCCESS ||
            k.SetDWord(valueName, static_cast<DWORD>(i)) != ERROR_SUCCESS ||
            k.SetString(valueName + " text", std::string(static_cast<size_t>(i % 97), 'x')) !=
                ERROR_SUCCESS ||
            tx.Commit() != ERROR_SUCCESS)
            ::_exit(1);
    }
    ::_exit(0);
}

TEST(RegConcurrency, TwoProcessesWritingOneHiveLoseNothing) {
    vora::testing::TempRegistry registry;
    std::string path = RegHiveFilePath(HKEY_LOCAL_MACHINE);

    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = ::fork();
        ASSERT_GE(writers[w], 0);
        // The child never returns from RunWriter; _exit leaves without running destructors or the
        // test framework's exit handlers inherited through fork.
        if (writers[w] == 0)
            RunWriter("writer" + std::to_string(w));
    }

    // Meanwhile a reader: every read sees a complete hive, and no value ever goes back.
    std::atomic<bool> done{false};
    int reads = 0, torn = 0, regressions = 0;
    std::thread reader([&] {
        DWORD last[2] = {0, 0};
        while (!done) {
            vora::registry::RegTree tree;
            ++reads;
            if (vora::registry::LoadHiveFile(path, &tree) != ERROR_SUCCESS) {
                ++torn;
                continue;
            }
            auto* node = tree.Find({"Software", "Shared"});
            for (int w = 0; node && w < 2; ++w) {
                auto* v = node->FindValue("writer" + std::to_string(w));
                if (!v)
                    continue;
                // Each writer only ever raises its value, so a smaller value read after a larger
                // one counts as a regression.
                if (v->number < last[w])
                    ++regressions;
                last[w] = static_cast<DWORD>(v->number);
            }
        }
    });
    for (pid_t pid : writers) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    done = true;
    reader.join();
    EXPECT_GT(reads, 0);
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(regressions, 0);

    RegKey k;
    ASSERT_EQ(RegKey::Open(HKEY_LOCAL_MACHINE, "software\\shared", &k), ERROR_SUCCESS);
    for (int w = 0; w < 2; ++w) {
        std::string name = "writer" + std::to_string(w);
        DWORD v = 0;
        EXPECT_EQ(k.QueryDWord(name, &v), ERROR_SUCCESS);
        EXPECT_EQ(v, static_cast<DWORD>(kWrites - 1));
        std::string text;
        EXPECT_EQ(k.QueryString(name + " text", &text), ERROR_SUCCESS);
        // The last write has i = 999, so the text is 999 % 97 = 29 'x' characters.
        EXPECT_EQ(text.size(), static_cast<size_t>((kWrites - 1) % 97));
    }
    // No temporary file is left behind.
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(registry.Dir())) {
        ++files;
        EXPECT_EQ(e.path().string().find(".tmp."), std::string::npos) << e.path();
    }
    // Any extra file, not only one with .tmp. in its name, would raise this count.
    EXPECT_EQ(files, 2);  // the hive and its lock file
}

}  // namespace
