/*
 * Tests AtomicOutputFile, which writes into a temporary file and makes the destination appear only
 * at Commit. Create takes the destination, the input path and an error out-parameter. Write and
 * Flush fill the temporary file, and dropping the object without Commit removes it. Each test
 * checks the folder listing at the end, so a temporary file left behind would show up. Create must
 * also refuse any name that reaches the input file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "anonymizer/AtomicOutputFile.h"
#include "anonymizer/tests/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(AtomicOutputFile, AppearsOnlyWhenCommitted) {
    TempDir dir;
    const std::string target = dir.File("out.vof");
    AtomicOutputFile::CreateError error;
    auto file = AtomicOutputFile::Create(target, dir.Write("in.vor", "input"), error);
    ASSERT_TRUE(file);
    // The 200000-byte block between two short writes is large. After Flush the temporary file
    // holds 2 + 200000 + 1 = 200003 bytes, while the destination still does not exist.
    const std::string big(200000, 'x');
    ASSERT_TRUE(file->Write("ab", 2));
    ASSERT_TRUE(file->Write(big.data(), big.size()));
    ASSERT_TRUE(file->Write("c", 1));
    ASSERT_TRUE(file->Flush());
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(fs::file_size(file->TemporaryPath()), big.size() + 3);
    ASSERT_TRUE(file->Commit());
    EXPECT_EQ(dir.Read("out.vof"), "ab" + big + "c");
    // Only the input and the destination remain, so Commit left no temporary file beside the
    // result.
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"in.vor", "out.vof"}));
}

TEST(AtomicOutputFile, AbandonedFileLeavesNothingAndKeepsTheOldDestination) {
    TempDir dir;
    const std::string target = dir.Write("out.vof", "old");
    AtomicOutputFile::CreateError error;
    {
        auto file = AtomicOutputFile::Create(target, dir.Write("in.vor", "input"), error);
        ASSERT_TRUE(file);
        // Leaving the block destroys the object without Commit: the new bytes must vanish and the
        // old contents stay.
        ASSERT_TRUE(file->Write("new", 3));
    }
    EXPECT_EQ(dir.Read("out.vof"), "old");
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"in.vor", "out.vof"}));
}

TEST(AtomicOutputFile, RefusesEveryNameOfTheInput) {
    TempDir dir;
    const std::string input = dir.Write("in.vor", "input");
    ASSERT_EQ(symlink(input.c_str(), dir.File("link.vof").c_str()), 0);
    ASSERT_EQ(link(input.c_str(), dir.File("hard.vof").c_str()), 0);
    // Four spellings reach one file: the path itself, a symlink, a hard link and a "./" path. Each
    // must be refused with kNamesInput, and the input must stay unchanged.
    for (const std::string& target :
         {input, dir.File("link.vof"), dir.File("hard.vof"), dir.File("./in.vor")}) {
        AtomicOutputFile::CreateError error;
        EXPECT_FALSE(AtomicOutputFile::Create(target, input, error)) << target;
        EXPECT_EQ(error, AtomicOutputFile::CreateError::kNamesInput) << target;
    }
    EXPECT_EQ(dir.Read("in.vor"), "input");
}

TEST(AtomicOutputFile, ReplacesASymlinkInsteadOfFollowingIt) {
    TempDir dir;
    const std::string other = dir.Write("other.txt", "precious");
    const std::string target = dir.File("out.vof");
    ASSERT_EQ(symlink(other.c_str(), target.c_str()), 0);
    AtomicOutputFile::CreateError error;
    auto file = AtomicOutputFile::Create(target, dir.Write("in.vor", "input"), error);
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->Write("anon", 4));
    ASSERT_TRUE(file->Commit());
    struct stat info {};
    // lstat looks at the link itself, so a regular file here shows that the link was replaced
    // while its former target kept its text.
    ASSERT_EQ(lstat(target.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(dir.Read("out.vof"), "anon");
    EXPECT_EQ(dir.Read("other.txt"), "precious");
}

TEST(AtomicOutputFile, FailuresAreReportedAndLeaveNothing) {
    TempDir dir;
    AtomicOutputFile::CreateError error;
    EXPECT_FALSE(AtomicOutputFile::Create(dir.File("missing/out.vof"), "", error));
    EXPECT_EQ(error, AtomicOutputFile::CreateError::kCannotCreate);
    EXPECT_FALSE(AtomicOutputFile::Create("", "", error));
    // A destination that is a folder: the rename fails.
    fs::create_directory(dir.File("folder"));
    // Create succeeds on a folder name because only the temporary file is made then; the failure
    // appears at Commit.
    auto file = AtomicOutputFile::Create(dir.File("folder"), "", error);
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->Write("x", 1));
    EXPECT_FALSE(file->Commit());
    file.reset();
    // A full disk: the failing write is reported and every later call fails too.
    file = AtomicOutputFile::Create(dir.File("out.vof"), "", error);
    ASSERT_TRUE(file);
    {
        // The limit is scoped so that only the calls inside the braces meet it. The 4000-byte
        // block exceeds 1000, so Write or Flush fails, and the failure sticks for the later Write
        // and Commit.
        FileSizeLimit limit(1000);
        const std::string block(4000, 'x');
        EXPECT_FALSE(file->Write(block.data(), block.size()) && file->Flush());
        EXPECT_FALSE(file->Write("y", 1));
        EXPECT_FALSE(file->Commit());
    }
    file.reset();
    // Only the folder remains: both failed objects removed their temporary files when reset.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"folder"});
}

}  // namespace
