/*
 * Tests argument files through a TestParser. Each case writes files into a temporary folder,
 * parses tokens that name them, and compares the collected file values or the error text. The
 * cases cover name completion, base directories, UTF-16 decoding, size limits, self-inclusion, a
 * FIFO swapped in during the open, and options read from a file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "commandline/tests/TestParser.h"
#include "platform/posix/OutsideFile.h"
#include "testing/FifoRelease.h"
#include "testing/TempDir.h"

namespace {

namespace fs = std::filesystem;

class ArgumentFileTest : public ::testing::Test {
  protected:
    fs::path Write(const std::string& relative, const std::string& bytes) {
        fs::create_directories(fs::path(dir_.File(relative)).parent_path());
        return dir_.Write(relative, bytes);
    }
    // Puts the mark first, then each unit low byte first, or high byte first when bigEndian is
    // set.
    static std::string Utf16Le(const std::u16string& text, bool bigEndian = false) {
        std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (char16_t unit : text) {
            const char low = static_cast<char>(unit & 0xFF);
            const char high = static_cast<char>(unit >> 8);
            bytes += bigEndian ? high : low;
            bytes += bigEndian ? low : high;
        }
        return bytes;
    }

    vora::testing::TempDir dir_{"argfile"};
};

TEST_F(ArgumentFileTest, RelativeNamesResolveAgainstTheFilesFolderWithoutChangingDirectory) {
    Write("sub/inner.txt", "c.vor");
    // The file mixes CRLF and LF breaks, a quoted name holding a blank, a nested file named
    // relative to this one's folder, and an absolute path that no named argument matches.
    const fs::path outer = Write("sub/args.txt", "a.vor\r\n\"b c.vor\" @inner.txt\n/abs.vor");
    const fs::path before = fs::current_path();
    TestParser parser;
    ASSERT_TRUE(parser.Parse({"x.vor", "@" + outer.string()}, true)) << parser.GetErrorText();
    const std::string sub = (dir_.Path() / "sub").string();
    // x.vor completes against the current directory, the names inside the file against its folder
    // "sub", and the absolute path stays as written.
    EXPECT_EQ(parser.files.Values(),
              (std::vector<std::string>{before.string() + "/x.vor", sub + "/a.vor",
                                        sub + "/b c.vor", sub + "/c.vor", "/abs.vor"}));
    EXPECT_EQ(fs::current_path(), before);
}

TEST_F(ArgumentFileTest, ASetBaseDirectoryCompletesNamesAndArgumentFilesButNotNamesInsideOne) {
    Write("sender/sub/args.txt", "b.vor");
    TestParser parser;
    parser.SetBaseDirectory(dir_.Path() / "sender");
    ASSERT_TRUE(parser.Parse({"a.vor", "@sub/args.txt", "/abs.vor"}, true))
        << parser.GetErrorText();
    const std::string sender = (dir_.Path() / "sender").string();
    EXPECT_EQ(parser.files.Values(),
              (std::vector<std::string>{sender + "/a.vor", sender + "/sub/b.vor", "/abs.vor"}));
}

TEST_F(ArgumentFileTest, DecodesUtf16LittleEndianWithMark) {
    // A lone surrogate is no character: it becomes U+FFFD; an odd last byte is dropped.
    const fs::path file =
        Write("u16.txt", Utf16Le(u"caf\u00e9 \u6587\U0001F600.vor\r\nb \xDC00") + "\x01");
    TestParser parser;
    ASSERT_TRUE(parser.Parse({"@" + file.string()}, true)) << parser.GetErrorText();
    const std::string d = dir_.Path().string();
    EXPECT_EQ(parser.files.Values(),
              (std::vector<std::string>{d + "/café", d + "/文😀.vor", d + "/b", d + "/\uFFFD"}));
}

TEST_F(ArgumentFileTest, EmptyFileAddsNothing) {
    const fs::path file = Write("empty.txt", "");
    TestParser parser;
    ASSERT_TRUE(parser.Parse({"@" + file.string()}, true));
    EXPECT_TRUE(parser.files.Values().empty());
}

TEST_F(ArgumentFileTest, RefusalsCarryTheirTexts) {
    // Written big-endian, so it starts with the mark that is refused.
    const std::string big = Write("big.txt", Utf16Le(u"a.vor", true)).string();
    Write("self.txt", "a @self.txt");
    Write("ring1.txt", "@ring2.txt");
    // sub must exist so "sub/../ring1.txt" opens; the ring is then found by file identity, not by
    // name.
    Write("ring2.txt", "@sub/../ring1.txt");
    fs::create_directories(dir_.Path() / "sub");
    // One byte above the 1 MiB limit.
    const std::string huge = Write("huge.txt", std::string((1 << 20) + 1, ' ')).string();
    const std::string d = dir_.Path().string();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"@" + big, "File " + big + " is in big-endian unicode format"},
        {"@" + huge, "File " + huge + " is too large"},
        {"@" + d + "/missing.txt", "File not found: " + d + "/missing.txt"},
        {"@" + d, "File not found: " + d},
        {"@" + d + "/self.txt", "Argument file includes itself: self.txt"},
        {"@" + d + "/ring1.txt", "Argument file includes itself: sub/../ring1.txt"},
    };
    for (const auto& [token, error] : cases) {
        TestParser parser;
        EXPECT_FALSE(parser.Parse({"first.vor", token, "never.vor"}, true)) << token;
        EXPECT_EQ(parser.GetErrorText(), error);
        // Parsing stops at the failing token, so "never.vor" is never added; self.txt adds its "a"
        // before naming itself, giving two values.
        EXPECT_EQ(parser.files.Values().size(), token.find("self") != std::string::npos ? 2u : 1u)
            << token;
    }
}

TEST_F(ArgumentFileTest, AFifoSwappedInAfterTheNameWasCheckedIsRefusedWithoutWaiting) {
    const std::string file = Write("args.txt", "a.vor").string();
    // The hook replaces the file with a FIFO while it is being opened, after the name was looked
    // up.
    SetOutsideFileOpenHookForTests([](const std::string& path) {
        ASSERT_EQ(unlink(path.c_str()), 0);
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    });
    vora::testing::FifoRelease release(file);
    TestParser parser;
    const bool parsed = parser.Parse({"@" + file}, true);
    SetOutsideFileOpenHookForTests(nullptr);
    EXPECT_FALSE(release.Finish()) << "the open waited for a writer";
    EXPECT_FALSE(parsed);
    // A FIFO is not a regular file, which ReadArgumentFile reports with the not-found text.
    EXPECT_EQ(parser.GetErrorText(), "File not found: " + file);
}

TEST_F(ArgumentFileTest, AFileOfOneMebibyteIsReadWhole) {
    // 2^20 - 5 blanks plus "a.vor" is exactly 2^20 bytes, which is still read.
    const fs::path file = Write("full.txt", std::string((1 << 20) - 5, ' ') + "a.vor");
    TestParser parser;
    ASSERT_TRUE(parser.Parse({"@" + file.string()}, true)) << parser.GetErrorText();
    EXPECT_EQ(parser.files.Values(), std::vector<std::string>{dir_.Path().string() + "/a.vor"});
}

TEST_F(ArgumentFileTest, OptionsInsideAFileCount) {
    // "/help" inside a file is taken as the named help flag.
    const fs::path file = Write("opts.txt", "/help a.vor");
    TestParser parser;
    ASSERT_TRUE(parser.Parse({"@" + file.string()}, true));
    EXPECT_TRUE(parser.HelpRequested());
}

}  // namespace
