/*
 * Tests the command-line framework through TestParser, which collects file names and can also take
 * a "level" argument with a value, writing to string streams instead of the console. Tokenize is
 * checked on its own. The other tests call Parse or ParseString, then check the collected values,
 * the error text, or what CheckResult printed to the two streams. Each test builds a fresh parser
 * except ErrorClearedByNextParse, which reuses one parser across several parses.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "commandline/CommandLineParser.h"
#include "commandline/tests/TestParser.h"

namespace {

// Relative file names are expected to become absolute against the working directory, so the
// expected paths are built from it.
const std::string kCwd = std::filesystem::current_path().string();

TEST(Tokenize, QuotesJoinAndSeparatorsSplit) {
    using V = std::vector<std::string>;
    EXPECT_EQ(CommandLineParser::Tokenize("a.vor \"/my dir/b.vor\"", false),
              (V{"a.vor", "/my dir/b.vor"}));
    // A quoted run and the unquoted text right after it form one token.
    EXPECT_EQ(CommandLineParser::Tokenize("\"a\"b", false), (V{"ab"}));
    // An empty quoted string gives no token, and tab, carriage return and newline separate tokens
    // just as spaces do.
    EXPECT_EQ(CommandLineParser::Tokenize("\"\"  \t\r\n ", false), V{});
    // With true as the second argument, the first token is dropped.
    EXPECT_EQ(CommandLineParser::Tokenize("prog  x\ty", true), (V{"x", "y"}));
    // An unclosed quote runs to the end of the input rather than failing.
    EXPECT_EQ(CommandLineParser::Tokenize("\"unterminated x", false), (V{"unterminated x"}));
}

TEST(Parse, FileValuesBecomeFullPaths) {
    TestParser parser;
    // A lone "/" stays an absolute path, "-" becomes a relative file, and "/x" is kept as a file
    // even though a hyphen-prefixed unknown name is an error.
    ASSERT_TRUE(parser.ParseString("a.vor \"/my dir/b.vor\" /abs/c.vor / - /x", true, false));
    EXPECT_EQ(parser.files.Values(),
              (std::vector<std::string>{kCwd + "/a.vor", "/my dir/b.vor", "/abs/c.vor", "/",
                                        kCwd + "/-", "/x"}));
    // Only the value containing a space is quoted in the joined text.
    EXPECT_EQ(parser.files.GetValueText("", false),
              kCwd + "/a.vor \"/my dir/b.vor\" /abs/c.vor / " + kCwd + "/- /x");
    EXPECT_TRUE(parser.CheckResult());
    EXPECT_EQ(parser.out.str(), "");
}

TEST(Parse, DoubleHyphenEndsOptions) {
    TestParser parser;
    // After "--", tokens that look like options or an @ reference are taken as file names, and no
    // help request is recorded.
    ASSERT_TRUE(parser.Parse({"--", "-h", "/help", "@none"}, true));
    EXPECT_EQ(parser.files.Values(),
              (std::vector<std::string>{kCwd + "/-h", "/help", kCwd + "/@none"}));
    EXPECT_FALSE(parser.HelpRequested());
}

const std::string kUsage =
    "Usage: prog [@argfile] [/?|h|help] [/v|version] [files]...\n\n"
    "@argfile\tRead arguments from a file.\n"
    "/?\t\tShow usage.\n"
    "/v\t\tShow version.\n"
    "files\t\tFile names\n";
const std::string kVersion = "Test tool ®\nVersion 1.0.0\nCopyright © Someone.";

struct OutcomeCase {
    std::vector<std::string> tokens;
    bool parsed;
    std::string out;  // what CheckResult shows on standard output
    std::string err;  // and on standard error
};

TEST(CheckResult, VersionHelpAndErrorTakePrecedenceInThatOrder) {
    // Help after an unknown option reports the error on standard error, while help before it wins
    // and shows usage on standard output. A repeated /v fails the parse but shows only the
    // version.
    const std::vector<OutcomeCase> cases = {
        {{"/HELP"}, true, kVersion + "\n" + kUsage + "\n", ""},
        {{"/?"}, true, kVersion + "\n" + kUsage + "\n", ""},
        {{"-h"}, true, kVersion + "\n" + kUsage + "\n", ""},
        {{"--help"}, true, kVersion + "\n" + kUsage + "\n", ""},
        {{"/V"}, true, kVersion + "\n", ""},
        {{"/v", "/v"}, false, kVersion + "\n", ""},
        {{"-x", "/help"},
         false,
         "",
         kVersion + "\nUnrecognized argument '-x'.\n\n" + kUsage + "\n"},
        {{"/help", "-x"}, false, kVersion + "\n" + kUsage + "\n", ""},
        {{"--x"}, false, "", kVersion + "\nUnrecognized argument '--x'.\n\n" + kUsage + "\n"},
        {{"/h", "-H"}, false, kVersion + "\n" + kUsage + "\n", ""},
    };
    for (const OutcomeCase& c : cases) {
        TestParser parser;
        // The first token labels a failing case in the test output.
        EXPECT_EQ(parser.Parse(c.tokens, true), c.parsed) << c.tokens[0];
        // CheckResult returns false in every case, whether the parse succeeded or not.
        EXPECT_FALSE(parser.CheckResult());
        EXPECT_EQ(parser.out.str(), c.out) << c.tokens[0];
        EXPECT_EQ(parser.err.str(), c.err) << c.tokens[0];
    }
}

TEST(CheckResult, ProgramWithoutVersionShowsEmptyText) {
    // Without version text, a version request still prints a single newline.
    TestParser parser(false);
    ASSERT_TRUE(parser.Parse({"/version"}, true));
    EXPECT_FALSE(parser.CheckResult());
    EXPECT_EQ(parser.out.str(), "\n");
    // The message given to GetUsageText becomes its first paragraph.
    EXPECT_EQ(parser.GetUsageText("boom"), "boom\n\n" + kUsage);
}

TEST(Parse, NamedValueArgumentErrors) {
    {
        TestParser parser(true, true);
        // "/level" as the last token has no value to take.
        EXPECT_FALSE(parser.Parse({"a", "/level"}, true));
        EXPECT_EQ(parser.GetErrorText(), "Argument 'level' expects a parameter.");
    }
    {
        TestParser parser(true, true);
        // Names match case-insensitively, so "-LEVEL" is a second use of level, which holds at
        // most one value.
        EXPECT_FALSE(parser.Parse({"-level", "1", "-LEVEL", "2"}, true));
        EXPECT_EQ(parser.GetErrorText(), "Argument 'level' cannot accept another parameter: '2'.");
    }
    {
        TestParser parser(true, true);
        // The token after a named argument is taken as its value even when it starts with a slash.
        ASSERT_TRUE(parser.Parse({"/level", "/abs"}, true));
        EXPECT_EQ(parser.level.Values(), std::vector<std::string>{"/abs"});
        // With "/" as the prefix, the value text rebuilds the argument as written.
        EXPECT_EQ(parser.level.GetValueText("/", false), "/level /abs");
        EXPECT_NE(parser.GetUsageText({}).find("[/level <n>]..."), std::string::npos);
        EXPECT_NE(parser.GetUsageText({}).find("\n/level <n>\tTrace level.\n"), std::string::npos);
    }
}

TEST(Parse, ErrorClearedByNextParse) {
    TestParser parser;
    // "/v" and "-V" name the same argument, so the second is a duplicate.
    EXPECT_FALSE(parser.Parse({"/v", "-V"}, true));
    EXPECT_EQ(parser.GetErrorText(), "Argument 'v' already present.");
    EXPECT_FALSE(parser.Parse({"-q"}, true));
    // A successful parse clears the error text left by the failed parses before it.
    EXPECT_TRUE(parser.Parse({"a"}, true));
    EXPECT_EQ(parser.GetErrorText(), "");
}

}  // namespace
