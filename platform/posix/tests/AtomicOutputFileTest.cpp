/*
 * Tests AtomicOutputFile, which writes through a temporary file and puts it at the destination
 * only on Commit, and OutputPipe, which feeds such a file from a named pipe. Each test works in
 * its own TempDir and judges the outcome by the folder's entries and the file contents. Destroying
 * a file without a commit leaves no temporary and keeps the old destination. Any failure, whether
 * at creation, at a write or at the commit, is reported without leaving anything behind.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "anonymizer/tests/TempDir.h"
#include "platform/posix/AtomicOutputFile.h"
#include "platform/posix/OutputPipe.h"

namespace {

namespace fs = std::filesystem;

// Both forms of the temporary file, each onto a free name and over an existing file; the
// longest name the file system allows works too.
TEST(AtomicOutputFile, AppearsOnlyWhenCommitted) {
    using T = AtomicOutputFile::Temporary;
    // 251 bytes plus ".vof" make 255 bytes, the longest name Linux file systems take.
    const std::string longName = std::string(251, 'n') + ".vof";
    // Eight runs: two forms of temporary file, times two names, times a free or an existing
    // destination.
    for (const T temporary : {T::kUnnamedWherePossible, T::kNamed}) {
        for (const std::string& name : {std::string("out.vof"), longName}) {
            for (const bool exists : {false, true}) {
                SCOPED_TRACE(name.substr(0, 8) + (exists ? " over a file" : " new") +
                             (temporary == T::kNamed ? " named" : " unnamed"));
                TempDir dir;
                const std::string target = dir.File(name);
                if (exists) {
                    dir.Write(name, "old");
                }
                AtomicOutputFile::CreateError error;
                auto file = AtomicOutputFile::Create(target, dir.Write("in.vor", "input"), error,
                                                     temporary);
                ASSERT_TRUE(file);
                EXPECT_EQ(file->IsUnnamed(), temporary == T::kUnnamedWherePossible);
                // 200000 bytes, large enough that the written data does not fit in one small
                // buffer.
                const std::string big(200000, 'x');
                ASSERT_TRUE(file->Write("ab", 2));
                ASSERT_TRUE(file->Write(big.data(), big.size()));
                ASSERT_TRUE(file->Write("c", 1));
                // The flush comes before listing the folder, so the entries seen are those the
                // writes produced.
                ASSERT_TRUE(file->Flush());
                // Until the commit: the old file as it was, and at most a short hidden name.
                std::vector<std::string> names = dir.Entries();
                // Only the named form shows a temporary entry; an unnamed one has no name in the
                // folder at all.
                if (temporary == T::kNamed) {
                    ASSERT_EQ(names.size(), exists ? 3u : 2u);
                    // The temporary name starts with ".vora-" and is 14 bytes long, so eight bytes
                    // follow the prefix, whatever the destination's name; with the 255-byte
                    // destination it stays short.
                    EXPECT_EQ(names.front().rfind(".vora-", 0), 0u);
                    EXPECT_EQ(names.front().size(), 14u);
                    names.erase(names.begin());
                }
                // The hidden name has been taken out, so what remains must be exactly the input,
                // plus the old file when one existed.
                EXPECT_EQ(names, exists ? (std::vector<std::string>{"in.vor", name})
                                        : std::vector<std::string>{"in.vor"});
                if (exists) {
                    EXPECT_EQ(dir.Read(name), "old");
                }
                ASSERT_TRUE(file->Commit());
                // The three writes arrive in order as one content: "ab", the 200000 bytes, then
                // "c".
                EXPECT_EQ(dir.Read(name), "ab" + big + "c");
                EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"in.vor", name}));
            }
        }
    }
}

// The block ends the file without a commit.
TEST(AtomicOutputFile, AbandonedFileLeavesNothingAndKeepsTheOldDestination) {
    TempDir dir;
    const std::string target = dir.Write("out.vof", "old");
    AtomicOutputFile::CreateError error;
    {
        auto file = AtomicOutputFile::Create(target, dir.Write("in.vor", "input"), error);
        ASSERT_TRUE(file);
        ASSERT_TRUE(file->Write("new", 3));
    }
    EXPECT_EQ(dir.Read("out.vof"), "old");
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"in.vor", "out.vof"}));
}

// Each target names the same file as the input: through a symlink, a hard link or another spelling
// of the path. The test expects all of them to be refused, even where the path text differs from
// the input's.
TEST(AtomicOutputFile, RefusesEveryNameOfTheInput) {
    TempDir dir;
    const std::string input = dir.Write("in.vor", "input");
    // A hard link shares no path text with the input; only the file itself is the same.
    ASSERT_EQ(symlink(input.c_str(), dir.File("link.vof").c_str()), 0);
    ASSERT_EQ(link(input.c_str(), dir.File("hard.vof").c_str()), 0);
    for (const std::string& target :
         {input, dir.File("link.vof"), dir.File("hard.vof"), dir.File("./in.vor")}) {
        AtomicOutputFile::CreateError error;
        EXPECT_FALSE(AtomicOutputFile::Create(target, input, error)) << target;
        EXPECT_EQ(error, AtomicOutputFile::CreateError::kNamesInput) << target;
    }
    EXPECT_EQ(dir.Read("in.vor"), "input");
}

// lstat does not follow links, so a regular file at the target means the link itself was replaced.
// The file it pointed at keeps its text.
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
    ASSERT_EQ(lstat(target.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(dir.Read("out.vof"), "anon");
    EXPECT_EQ(dir.Read("other.txt"), "precious");
}

TEST(AtomicOutputFile, FailuresAreReportedAndLeaveNothing) {
    TempDir dir;
    AtomicOutputFile::CreateError error;
    // A destination whose folder does not exist cannot even get a temporary file.
    EXPECT_FALSE(AtomicOutputFile::Create(dir.File("missing/out.vof"), "", error));
    EXPECT_EQ(error, AtomicOutputFile::CreateError::kCannotCreate);
    // An empty destination is refused; which error it gives is not checked.
    EXPECT_FALSE(AtomicOutputFile::Create("", "", error));
    // A folder or a FIFO at the destination is refused, and one that turns up while the
    // file is written is not replaced either.
    fs::create_directory(dir.File("folder"));
    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
    for (const char* name : {"folder", "fifo"}) {
        EXPECT_FALSE(AtomicOutputFile::Create(dir.File(name), "", error));
        EXPECT_EQ(error, AtomicOutputFile::CreateError::kNotAFile);
    }
    // Creation passes while "late" does not exist; the folder made afterwards must make Commit
    // fail rather than be replaced.
    auto file = AtomicOutputFile::Create(dir.File("late"), "", error);
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->Write("x", 1));
    fs::create_directory(dir.File("late"));
    EXPECT_FALSE(file->Commit());
    file.reset();
    // A full disk: the failing write is reported and every later call fails too.
    file = AtomicOutputFile::Create(dir.File("out.vof"), "", error);
    ASSERT_TRUE(file);
    {
        FileSizeLimit limit(1000);
        const std::string block(4000, 'x');
        // The 4000-byte block exceeds the 1000-byte limit. The failure may appear at the write or
        // only at the flush, so either may return false.
        EXPECT_FALSE(file->Write(block.data(), block.size()) && file->Flush());
        EXPECT_FALSE(file->Write("y", 1));
        EXPECT_FALSE(file->Commit());
        EXPECT_EQ(file->Error(), EFBIG);
    }
    file.reset();
    // Nothing is left from either file: no temporary, and "late" is still the folder.
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"fifo", "folder", "late"}));
    EXPECT_TRUE(fs::is_directory(dir.File("late")));
}

// What a writer puts through the pipe's name arrives in the file byte for byte, however it
// is cut into writes, and only once the writer has closed the name.
TEST(OutputPipe, EveryByteReachesTheFile) {
    TempDir dir;
    AtomicOutputFile::CreateError error;
    const auto file = AtomicOutputFile::Create(dir.File("out.pdf"), {}, error);
    ASSERT_TRUE(file);
    OutputPipe pipe(*file);
    ASSERT_TRUE(pipe.IsOpen());
    std::string bytes;
    for (int i = 0; bytes.size() < 300000; ++i) {
        // Numbers of varying length, with a newline after every thirteenth, so that any lost or
        // reordered byte changes the text.
        bytes += std::to_string(i * 7919) + (i % 13 ? " " : "\n");
    }
    const int fd = ::open(pipe.Name().c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // Write sizes run 1, 4, 13, 40, 121 and so on, each three times the last plus one, modulo
    // 70001. They range from 1 byte to 70001 bytes, which cuts the stream at many different
    // points.
    for (size_t at = 0, cut = 1; at < bytes.size(); at += cut, cut = cut * 3 % 70001 + 1) {
        const size_t size = std::min(cut, bytes.size() - at);
        ASSERT_EQ(::write(fd, bytes.data() + at, size), static_cast<ssize_t>(size));
    }
    ::close(fd);
    // The pipe is closed before the commit, so the file is complete by then.
    ASSERT_TRUE(pipe.Close());
    ASSERT_TRUE(file->Commit());
    EXPECT_EQ(dir.Read("out.pdf"), bytes);
}

}  // namespace
