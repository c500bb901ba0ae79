// The built program, run as a separate process with no display, as the viewer runs it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include "anonymizer/tests/TempDir.h"
#include "testing/AsyncChild.h"
#include "testing/RecordingFileBuilder.h"

namespace {

using vora::format::RecordId;
using vora::testing::RecordingFileBuilder;

// exitCode keeps -1 when the child has not ended within the wait, so a hung program fails the
// exit-code checks instead of passing with a stale value.
struct ProcessRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Puts the built program's path, VORANONYMIZER_PATH, in front of the arguments. The display
// variables are named to AsyncChild so that the program runs without a display. The temporary
// directory is passed as the child's directory, and the relative names in the tests ("in put.vor",
// "./in put.vor") resolve inside it.
ProcessRun RunProgram(const TempDir& dir, const std::vector<std::string>& arguments) {
    std::vector<std::string> argv = {VORANONYMIZER_PATH};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    vora::testing::AsyncChild child(argv, {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
                                    dir.Path());
    ProcessRun run;
    // Output and errors are collected even after a timeout, so a failing check can print what the
    // program said.
    if (child.Wait(std::chrono::seconds(60))) {
        run.exitCode = child.ExitCode();
    }
    run.out = child.Output();
    run.err = child.Errors();
    return run;
}

class ProgramTest : public ::testing::Test {
  protected:
    // The name record and the tail both carry SECRETNAME, so the output is checked against both
    // places. The file name holds a blank. inputBytes_ keeps the input's bytes so that failing
    // runs can be shown to leave the input untouched.
    void SetUp() override {
        RecordingFileBuilder b;
        b.UA(1)
            .PatientText(RecordId::PatientDataName, "SECRETNAME")
            .UA(2)
            .Tail({2, 1000, "SECRETNAME", "", 1000});
        input_ = dir_.Write("in put.vor", b.Bytes());
        inputBytes_ = dir_.Read("in put.vor");
    }
    TempDir dir_;
    std::string input_;
    std::string inputBytes_;
};

TEST_F(ProgramTest, AnonymizesWithAbsoluteAndRelativeNames) {
    // The first run gives "/noui" and absolute paths. The second run gives "-noui" and relative
    // names with blanks and quotes, and it must write the same bytes as the first.
    ProcessRun run = RunProgram(dir_, {"/noui", input_, dir_.File("out.vof")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out + run.err, "");
    EXPECT_EQ(dir_.Read("out.vof").find("SECRETNAME"), std::string::npos);

    // Names arrive as the system gives them: blanks and quotes are part of the name.
    run = RunProgram(dir_, {"-noui", "in put.vor", "say \"hi\".vof"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(dir_.Read("say \"hi\".vof"), dir_.Read("out.vof"));
}

// The table pairs each bad command line with its exit code. Here 1 is given for the missing input,
// a lone name and an output equal to the input, and 2 for an extra name, an unknown option, or no
// /noui without a display.
TEST_F(ProgramTest, FailuresWriteNothing) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        int exitCode;
    };
    const Case cases[] = {
        {"missing input", {"/noui", "missing.vor", "out.vof"}, 1},
        {"a single name", {"/noui", "in put.vor"}, 1},
        {"output is the input", {"/noui", "in put.vor", "./in put.vor"}, 1},
        {"a third name", {"/noui", "in put.vor", "out.vof", "third"}, 2},
        {"unknown option", {"-x", "in put.vor", "out.vof"}, 2},
        {"no /noui and no display for the dialog", {"in put.vor", "out.vof"}, 2},
    };
    for (const Case& c : cases) {
        const ProcessRun run = RunProgram(dir_, c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what;
        // The directory must list exactly the input. A partly written output or a temporary file
        // left behind fails the case as well.
        EXPECT_EQ(dir_.Entries(), std::vector<std::string>{"in put.vor"}) << c.what;
        EXPECT_EQ(dir_.Read("in put.vor"), inputBytes_) << c.what;
    }
    const ProcessRun third = RunProgram(dir_, {"/noui", "a", "b", "c"});
    EXPECT_EQ(third.out, "");
    // rfind with start 0 can only match at position 0, so this checks that standard error begins
    // with the banner, the complaint naming 'c', a blank line and the usage line.
    EXPECT_EQ(third.err.rfind(
                  "Tool for removing personal identifiable information from VOR files.\n"
                  "Version 1.0.0\nCopyright © Tavrolin Vidavov.\nUnrecognized argument 'c'.\n\n"
                  "Usage: voranonymizer [@argfile]",
                  0),
              0u)
        << third.err;
}

TEST_F(ProgramTest, HelpAndVersionGoToStandardOutput) {
    const ProcessRun help = RunProgram(dir_, {"/help"});
    EXPECT_EQ(help.exitCode, 0);
    // The help must list /noui on its own line, and nothing may go to standard error. The version
    // output must be exactly the three banner lines.
    EXPECT_NE(help.out.find("\n/noui\t\tDon't show user interface.\n"), std::string::npos)
        << help.out;
    EXPECT_EQ(help.err, "");
    const ProcessRun version = RunProgram(dir_, {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out,
              "Tool for removing personal identifiable information from VOR files.\nVersion 1.0.0\n"
              "Copyright © Tavrolin Vidavov.\n");
}

TEST_F(ProgramTest, ASymlinkAtTheDestinationIsReplacedNotFollowed) {
    const std::string other = dir_.Write("other.txt", std::string("precious"));
    // out.vof is made a symbolic link to other.txt. After the run, other.txt still reads
    // "precious", and lstat, which does not follow links, finds a regular file at out.vof.
    ASSERT_EQ(symlink(other.c_str(), dir_.File("out.vof").c_str()), 0);
    const ProcessRun run = RunProgram(dir_, {"/noui", input_, dir_.File("out.vof")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(dir_.Read("other.txt"), "precious");
    struct stat info {};
    ASSERT_EQ(lstat(dir_.File("out.vof").c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
}

TEST_F(ProgramTest, ArgumentFileInUtf16) {
    // The file starts with the bytes FF FE, followed by each ASCII character and then a zero byte:
    // the UTF-16 little-endian form. The quotes keep "in put.vor" as one name.
    std::string file = "\xFF\xFE";
    for (char c : std::string("/noui \"in put.vor\" out.vof")) {
        file += c;
        file += '\0';
    }
    dir_.Write("args.txt", file);
    const ProcessRun run = RunProgram(dir_, {"@args.txt"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(dir_.File("out.vof")));
}

// A script anonymizes an archive one process per file: such a run loads no toolkit and no
// library of the project. The dynamic linker's own account of every library it maps covers
// the program's links and anything loaded while it runs.
TEST_F(ProgramTest, SingleFileModeLoadsNoToolkit) {
    vora::testing::AsyncChild program({VORANONYMIZER_PATH, "/noui", input_, dir_.File("out.vof")},
                                      {"LD_DEBUG=files"});
    ASSERT_TRUE(program.Wait(std::chrono::seconds(60)));
    EXPECT_EQ(program.ExitCode(), 0);
    const std::string loaded = program.Errors();
    // LD_DEBUG=files makes the dynamic linker report each library on standard error. Finding
    // libc.so proves the report was made, so the absence checks below are not passing on empty
    // text.
    EXPECT_NE(loaded.find("file=libc.so"), std::string::npos) << loaded;
    EXPECT_EQ(loaded.find("libQt"), std::string::npos) << loaded;
    EXPECT_EQ(loaded.find("libvora_"), std::string::npos) << loaded;
    EXPECT_EQ(loaded.find("VorAnonDialog"), std::string::npos) << loaded;
    EXPECT_EQ(dir_.Read("out.vof").find("SECRETNAME"), std::string::npos);
}

}  // namespace
