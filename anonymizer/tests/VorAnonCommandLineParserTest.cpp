/*
 * Checks the command line parser. Flags are taken after "/" or "-" in any letter case. Up to two
 * bare names fill infile and outfile, and a relative name is made absolute against the working
 * directory. A third name is an error, and /help prints the whole usage text. Each Parsed object
 * runs one parse, keeps its output in string streams and gives both names an empty default, so a
 * missing name is not an error. The last test covers ValueArg on its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "anonymizer/VorAnonCommandLineParser.h"

namespace {

struct Parsed {
    explicit Parsed(const std::vector<std::string>& tokens) {
        parser.SetProgramName("voranonymizer");
        parser.SetStreams(out, err);
        parser.infile.SetDefault("");
        parser.outfile.SetDefault("");
        parsed = parser.Parse(tokens, true);
    }
    VorAnonCommandLineParser parser;
    std::ostringstream out, err;
    bool parsed = false;
};

TEST(VorAnonCommandLineParser, TakesAbsoluteAndRelativeNamesAfterTheFlag) {
    const std::string cwd = std::filesystem::current_path().string();
    Parsed p({"/noui", "/abs/in put.vor", "out.vof"});
    ASSERT_TRUE(p.parsed) << p.parser.GetErrorText();
    EXPECT_TRUE(p.parser.noui.IsPresent());
    EXPECT_EQ(p.parser.infile.Value(), "/abs/in put.vor");
    // The relative "out.vof" is joined to the current directory, while the absolute input name is
    // kept as given, space and all, and is quoted when echoed back after the flag prefix.
    EXPECT_EQ(p.parser.outfile.Value(), cwd + "/out.vof");
    EXPECT_EQ(p.parser.infile.GetValueText("/", false), "/infile \"/abs/in put.vor\"");
    EXPECT_TRUE(p.parser.CheckResult());
}

TEST(VorAnonCommandLineParser, MissingNamesFallBackToEmptyDefaultsAndAThirdIsAnError) {
    Parsed one({"-NOUI", "in.vor"});
    ASSERT_TRUE(one.parsed);
    EXPECT_EQ(one.parser.outfile.Value(), "");
    // An empty value yields no text even when its text is asked for.
    EXPECT_EQ(one.parser.outfile.GetValueText("", true), "");

    Parsed three({"/noui", "a", "b", "c"});
    EXPECT_FALSE(three.parsed);
    EXPECT_EQ(three.parser.GetErrorText(), "Unrecognized argument 'c'.");
}

TEST(VorAnonCommandLineParser, HelpListsEveryArgument) {
    Parsed p({"/help"});
    // After /help, CheckResult reports false, so no work follows the usage text.
    EXPECT_FALSE(p.parser.CheckResult());
    EXPECT_EQ(
        p.out.str(),
        "Tool for removing personal identifiable information from VOR files.\n"
        "Version 1.0.0\n"
        "Copyright © Tavrolin Vidavov.\n"
        "Usage: voranonymizer [@argfile] [/?|h|help] [/v|version] [/noui] [infile] [outfile]\n\n"
        "@argfile\tRead arguments from a file.\n"
        "/?\t\tShow usage.\n"
        "/v\t\tShow version.\n"
        "/noui\t\tDon't show user interface.\n"
        "infile\t\tInput file name. (Only valid if /noui is specified.)\n"
        "outfile\t\tOutput file name. (Only valid if /noui is specified.)\n\n");
}

// Without a default the argument is unsatisfied until set, and "3" is resolved against "/base". A
// default set afterwards does not replace the value, but it makes the value text appear without
// being asked for.
TEST(ValueArg, WithoutDefaultItIsRequiredAndNotBracketed) {
    ValueArg<FileNameValueT> arg({"level"}, "Level.", "n");
    EXPECT_FALSE(arg.IsSatisfied());
    EXPECT_EQ(arg.GetUsage("/"), "/level <n>");
    ASSERT_TRUE(arg.SetValue("3", "/base"));
    arg.SetPresent(true);
    EXPECT_FALSE(arg.CanAcceptValue());
    EXPECT_EQ(arg.GetValueText("", false), "");  // shown only beside a default or when asked
    EXPECT_EQ(arg.GetValueText("-", true), "-level /base/3");
    arg.SetDefault("/base/4");
    EXPECT_EQ(arg.Value(), "/base/3");
    EXPECT_EQ(arg.GetValueText("", false), "/base/3");
}

}  // namespace
