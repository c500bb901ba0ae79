// Opening a file named from outside: only a regular file within the cap is opened, and
// nothing that stands at the name (a FIFO swapped in at the last moment included) makes
// the open wait.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/posix/OutsideFile.h"
#include "testing/FifoRelease.h"
#include "testing/TempDir.h"

namespace {

using Status = OutsideFile::Status;

// Each case pairs a path and a cap with the status it must get. A descriptor exists only for
// kOpened.
TEST(OutsideFile, OpensOnlyARegularFileWithinTheCap) {
    vora::testing::TempDir dir("vora-outside");
    const std::string file = dir.Write("a.vor", std::string(100, 'x'));
    const std::string link = dir.File("link.vor");
    std::filesystem::create_symlink(file, link);
    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
    const struct {
        std::string path;
        uint64_t cap;
        Status status;
    } cases[] = {
        {file, 100, Status::kOpened},
        {link, 100, Status::kOpened},
        {file, 99, Status::kTooLarge},
        {dir.File("missing.vor"), 100, Status::kNotFound},
        {file + "/below", 100, Status::kNotFound},
        {dir.Path().string(), 100, Status::kNotAFile},
        {dir.File("fifo"), 100, Status::kNotAFile},
        {"/dev/zero", 100, Status::kNotAFile},
    };
    for (const auto& c : cases) {
        const OutsideFile opened = OpenOutsideFile(c.path, c.cap);
        EXPECT_EQ(opened.status, c.status) << c.path;
        EXPECT_EQ(opened.fd.get() >= 0, c.status == Status::kOpened) << c.path;
    }
    const OutsideFile opened = OpenOutsideFile(file, 100);
    ASSERT_TRUE(opened.IsOpen());
    EXPECT_EQ(opened.info.st_size, 100);
    // The descriptor handed back is blocking; a read of up to 200 bytes then gets exactly the
    // file's 100.
    EXPECT_EQ(fcntl(opened.fd.get(), F_GETFL) & O_NONBLOCK, 0);
    char bytes[200];
    EXPECT_EQ(read(opened.fd.get(), bytes, sizeof bytes), 100);
}

TEST(OutsideFile, AFifoSwappedInJustBeforeTheOpenIsRefusedWithoutWaiting) {
    vora::testing::TempDir dir("vora-outside");
    const std::string file = dir.Write("a.vor", std::string("recording"));
    struct stat checked {};
    ASSERT_EQ(stat(file.c_str(), &checked), 0);
    ASSERT_TRUE(S_ISREG(checked.st_mode));
    // The hook runs after the file was checked as regular and before it is opened, putting a FIFO
    // in its place under the same name.
    SetOutsideFileOpenHookForTests([](const std::string& path) {
        ASSERT_EQ(unlink(path.c_str()), 0);
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    });
    vora::testing::FifoRelease release(file);
    const OutsideFile opened = OpenOutsideFile(file, 1 << 20);
    // Cleared at once, so that no later open in the process runs the hook.
    SetOutsideFileOpenHookForTests(nullptr);
    // Finish must report that it never had to release a waiting open; the FIFO must be refused as
    // kNotAFile.
    EXPECT_FALSE(release.Finish()) << "the open waited for a writer";
    EXPECT_EQ(opened.status, Status::kNotAFile);
}

}  // namespace
