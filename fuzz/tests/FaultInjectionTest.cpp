// The programs meet a failing disk: a read error in the middle of the input file, and a
// disk that fills up while the output is written. Each must end with its documented
// error, leave no output file behind, keep the input as it was, and never hang.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <filesystem>

#include "fuzz/tests/LongRecordingFixture.h"
#include "testing/ChildProcess.h"

namespace {

namespace fs = std::filesystem;
using vora::testing::ReadFileText;
using vora::testing::RunChild;

using FaultInjection = LongRecordingFixture;

TEST_F(FaultInjection, ALoadThatMeetsAReadErrorReportsItAsAFileError) {
    const auto clean = RunChild({VORA_DUMP_PROGRAM, input_}, {});
    ASSERT_FALSE(clean.timedOut);
    ASSERT_NE(clean.output.find("\"result\":\"0x00000000\""), std::string::npos);

    for (const char* after : {"0", "4096", "30000"}) {
        SCOPED_TRACE(after);
        const auto r = RunChild({VORA_DUMP_PROGRAM, input_},
                                FaultEnv({"VORA_FAULT_READ_FILE=" + input_,
                                          std::string("VORA_FAULT_READ_AFTER=") + after}));
        ASSERT_FALSE(r.timedOut);
        EXPECT_EQ(r.exitCode, 0);
        // ERROR_GEN_FAILURE (31) with the input's text, not a clean or a warned load.
        EXPECT_NE(r.output.find("\"result\":\"0x8008001F\""), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("\"error\":\"Error reading file " + input_ + ".\""),
                  std::string::npos);
    }
    EXPECT_EQ(ReadFileText(input_), inputBytes_);
}

#ifdef VORANONYMIZER_PATH
// The output folder holds nothing after a failed run: no output, no temporary file.
TEST_F(FaultInjection, AnonymizingStopsCleanlyOnAReadErrorOrAFullDisk) {
    const fs::path out = dir_.Path() / "out";
    fs::create_directory(out);
    const std::string output = (out / "anon.vor").string();
    struct Case {
        const char* name;
        std::vector<std::string> env;
    };
    const Case cases[] = {
        {"read error at the start", {"VORA_FAULT_READ_FILE=" + input_, "VORA_FAULT_READ_AFTER=0"}},
        {"read error mid-file", {"VORA_FAULT_READ_FILE=" + input_, "VORA_FAULT_READ_AFTER=30000"}},
        // Every byte reads once and the end is seen (one byte more than the file allows the
        // read that finds it), so only looking at the input's tail again meets the error.
        {"read error only when the input's tail is looked at",
         {"VORA_FAULT_READ_FILE=" + input_,
          "VORA_FAULT_READ_TOTAL=" + std::to_string(inputBytes_.size() + 1)}},
        {"disk full at once", {"VORA_FAULT_WRITE_DIR=" + out.string(), "VORA_FAULT_WRITE_AFTER=0"}},
        {"disk full mid-file",
         {"VORA_FAULT_WRITE_DIR=" + out.string(), "VORA_FAULT_WRITE_AFTER=20000"}},
        {"disk full at the tail",
         {"VORA_FAULT_WRITE_DIR=" + out.string(), "VORA_FAULT_WRITE_AFTER=" + TailFaultOffset()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = RunChild({VORANONYMIZER_PATH, "/noui", input_, output}, FaultEnv(c.env));
        ASSERT_FALSE(r.timedOut);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(dir_.Entries("out").empty());
        EXPECT_EQ(ReadFileText(input_), inputBytes_);
    }
    // Without faults the same run succeeds, so the cases above failed for their fault.
    const auto clean = RunChild({VORANONYMIZER_PATH, "/noui", input_, output}, {});
    EXPECT_EQ(clean.exitCode, 0);
    EXPECT_EQ(dir_.Entries("out"), std::vector<std::string>{"anon.vor"});
}

// A real full disk: a small tmpfs, where the machine lets the test mount one.
TEST_F(FaultInjection, AnonymizingOntoASmallFileSystemLeavesNothing) {
    const fs::path out = dir_.Path() / "small";
    fs::create_directory(out);
    if (mount("tmpfs", out.c_str(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here";
    const auto r = RunChild({VORANONYMIZER_PATH, "/noui", input_, (out / "anon.vor").string()}, {});
    const auto names = dir_.Entries("small");
    umount(out.c_str());
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(ReadFileText(input_), inputBytes_);
}
#endif

}  // namespace
