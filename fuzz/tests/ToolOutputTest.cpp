// The tools and programs as a user's shell runs them: their help and usage exits, their
// outputs on a full disk, on a full standard output and when a signal ends them, and file
// names that are not valid text.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "fuzz/tests/LongRecordingFixture.h"
#include "testing/AsyncChild.h"
#include "testing/ChildProcess.h"

namespace {

namespace fs = std::filesystem;
using vora::testing::AsyncChild;
using vora::testing::ChildResult;
using vora::testing::RunChild;

using ToolOutput = LongRecordingFixture;

constexpr char kDemo[] = VORA_SAMPLES_DIR "/demo.vor";

// argv[0] and the rest.
using Command = std::vector<std::string>;

// One run with standard output on /dev/full.
ChildResult RunToFullOutput(const Command& argv) {
    ChildResult r;
    AsyncChild child(argv, {}, {}, "/dev/full");
    if (!child.Wait(std::chrono::seconds(120)))
        return r;
    r.exitCode = child.ExitCode();
    r.error = child.Errors();
    return r;
}

TEST_F(ToolOutput, HelpGoesToStandardOutputAndAnOptionForAFileIsAUsageError) {
    struct Case {
        Command argv;
        int exitCode;
        const char* usage;  // begins standard output (exit 0) or ends standard error (exit 2)
    };
    const std::string out = dir_.File("out");
    const Case cases[] = {
        {{VORA_DUMP_PROGRAM, "--help"}, 0, "usage: vora-dump"},
        {{VORA_DUMP_PROGRAM, "-h"}, 0, "usage: vora-dump"},
        {{VORA_DUMP_PROGRAM, "--quiet", "--html"}, 2, "usage: vora-dump"},
        {{VORA_DUMP_PROGRAM, "--html", "events", "--quiet"}, 2, "usage: vora-dump"},
        {{VORA_DUMP_PROGRAM, "--print-pdf", "--scale", input_}, 2, "usage: vora-dump"},
        {{VORA_DEMO_PROGRAM, "--help"}, 0, "usage: vora-demo"},
        {{VORA_DEMO_PROGRAM, "--hours"}, 2, "usage: vora-demo"},
        {{VORAREG_PROGRAM, "--help"}, 0, "usage: vorareg"},
        {{VORAREG_PROGRAM, "/u", "--all"}, 2, "usage: vorareg"},
#ifdef VORA_SNAPSHOT_PROGRAM
        {{VORA_SNAPSHOT_PROGRAM, "--help"}, 0, "usage: vora-snapshot"},
        {{VORA_SNAPSHOT_PROGRAM, input_, "--help"}, 0, "usage: vora-snapshot"},
        {{VORA_SNAPSHOT_PROGRAM, input_, "-o"}, 2, "[--tab events|info|ecg]"},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argv[0] + " " + c.argv[1]);
        const ChildResult r = RunChild(c.argv, {});
        EXPECT_EQ(r.exitCode, c.exitCode) << r.error;
        if (c.exitCode == 0) {
            EXPECT_TRUE(r.output.starts_with(c.usage)) << r.output;
            EXPECT_EQ(r.error, "");
        } else {
            EXPECT_EQ(r.output, "");
            EXPECT_NE(r.error.find(c.usage), std::string::npos) << r.error;
        }
    }
    // Nothing was written under an option's name.
    EXPECT_EQ(dir_.Entries(), std::vector<std::string>{"in.vor"});
}

#ifdef VORANONYMIZER_PATH
TEST_F(ToolOutput, TheAnonymizerSaysThatTheOutputNameIsMissing) {
    const ChildResult r = RunChild({VORANONYMIZER_PATH, "/noui", input_}, {});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.error, "The output file name is missing.\n");
    EXPECT_EQ(dir_.Entries(), std::vector<std::string>{"in.vor"});
}
#endif

// Each tool that writes a file, into a folder given as "{}".
struct FileOutput {
    const char* name;
    std::function<Command(const std::string& out)> argv;
};

std::vector<FileOutput> FileOutputs(const std::string& input) {
    std::vector<FileOutput> tools = {
        {"vora-dump --print-pdf",
         [](const std::string& out) {
             return Command{VORA_DUMP_PROGRAM, "--print-pdf", out + "/o.pdf", kDemo};
         }},
        {"vora-demo",
         [](const std::string& out) {
             return Command{VORA_DEMO_PROGRAM, out + "/d.vor", "1"};
         }},
        {"voranonymizer",
         [input](const std::string& out) {
             return Command{VORANONYMIZER_PATH, "/noui", input, out + "/a.vor"};
         }},
#ifdef VORA_SNAPSHOT_PROGRAM
        {"vora-snapshot",
         [](const std::string& out) {
             return Command{VORA_SNAPSHOT_PROGRAM, kDemo, out + "/s.png"};
         }},
#endif
    };
    return tools;
}

// A disk that fills up leaves no output, whole or cut, and no temporary file: on a fault-
// injecting writer at once and mid-file, on a file system without unnamed temporary files,
// and on a real small tmpfs where the test may mount one.
TEST_F(ToolOutput, AFullDiskLeavesNothingBehind) {
    const fs::path out = dir_.Path() / "out";
    fs::create_directory(out);
    const std::string full = "VORA_FAULT_WRITE_DIR=" + out.string();
    const std::vector<std::vector<std::string>> faults = {
        FaultEnv({full, "VORA_FAULT_WRITE_AFTER=0"}),
        FaultEnv({full, "VORA_FAULT_WRITE_AFTER=5000"}),
        FaultEnv({full, "VORA_FAULT_WRITE_AFTER=5000", "VORA_FAULT_NO_TMPFILE=1"}),
    };
    for (const FileOutput& tool : FileOutputs(input_)) {
        SCOPED_TRACE(tool.name);
        for (const auto& env : faults) {
            SCOPED_TRACE(env[1] + (env.size() > 4 ? " without unnamed files" : ""));
            const ChildResult r = RunChild(tool.argv(out.string()), env, 120);
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_NE(r.error.find("No space left on device"), std::string::npos) << r.error;
            EXPECT_EQ(dir_.Entries("out"), std::vector<std::string>{});
        }
        // The same run on a healthy disk writes its file, so the faults above were met.
        const ChildResult clean = RunChild(tool.argv(out.string()), {}, 120);
        EXPECT_EQ(clean.exitCode, 0) << clean.error;
        EXPECT_EQ(dir_.Entries("out").size(), 1u);
        fs::remove_all(out);
        fs::create_directory(out);
    }
    const fs::path small = dir_.Path() / "small";
    fs::create_directory(small);
    if (mount("tmpfs", small.c_str(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here; the injected faults stand in for it";
    for (const FileOutput& tool : FileOutputs(input_)) {
        SCOPED_TRACE(std::string(tool.name) + " on a small tmpfs");
        const ChildResult r = RunChild(tool.argv(small.string()), {}, 120);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(dir_.Entries("small"), std::vector<std::string>{});
    }
    umount(small.c_str());
}

// What a tool gives on standard output is its result: when it cannot be written the tool
// says so and fails.
TEST_F(ToolOutput, AFullStandardOutputIsAFailure) {
    const std::string pdf = dir_.File("o.pdf");
    const Command commands[] = {
        {VORA_DUMP_PROGRAM, input_},
        {VORA_DUMP_PROGRAM, "--html", "events", kDemo},
        {VORA_DUMP_PROGRAM, "--html", "info", input_},
        {VORA_DUMP_PROGRAM, "--print-pdf", pdf, input_},
        {VORA_DUMP_PROGRAM, "--help"},
        {VORA_DEMO_PROGRAM, "--help"},
        {VORAREG_PROGRAM, "--help"},
        {VORANONYMIZER_PATH, "/?"},
        {VORANONYMIZER_PATH, "/v"},
#ifdef VORA_SNAPSHOT_PROGRAM
        {VORA_SNAPSHOT_PROGRAM, "--help"},
#endif
    };
    for (const Command& c : commands) {
        SCOPED_TRACE(c[0] + " " + c[1]);
        const ChildResult r = RunToFullOutput(c);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.error.find(": cannot write to standard output (No space left on device)\n"),
                  std::string::npos)
            << r.error;
    }
}

// A print ended by SIGTERM while its PDF is half written leaves no file of it: neither the
// unnamed temporary file nor, on a file system without those, the named one, which is
// seen to exist until the signal arrives.
TEST_F(ToolOutput, APrintEndedBySigtermLeavesNoTemporaryFile) {
    const fs::path out = dir_.Path() / "out";
    fs::create_directory(out);
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "named temporary file" : "unnamed temporary file");
        std::vector<std::string> env = {"VORA_FAULT_WRITE_DIR=" + out.string(),
                                        "VORA_FAULT_WRITE_AFTER=20000", "VORA_FAULT_WRITE_STOP=1"};
        if (named)
            env.push_back("VORA_FAULT_NO_TMPFILE=1");
        AsyncChild print({VORA_DUMP_PROGRAM, "--print-pdf", (out / "o.pdf").string(), kDemo},
                         FaultEnv(env));
        ASSERT_TRUE(print.WaitForOutput("vora-faultio: stopped", std::chrono::seconds(120)))
            << print.Errors();
        EXPECT_EQ(dir_.Entries("out").size(), named ? 1u : 0u);
        print.Kill(SIGTERM);
        print.Kill(SIGCONT);
        ASSERT_TRUE(print.Wait(std::chrono::seconds(60)));
        EXPECT_EQ(print.TermSignal(), SIGTERM);
        EXPECT_EQ(dir_.Entries("out"), std::vector<std::string>{});
    }
}

// vorareg on a registry it cannot write says the system's reason beside the code, and where
// the registry is. (The file-size limit is a case of FileSizeLimitTest.)
TEST_F(ToolOutput, VoraregSaysWhyTheRegistryCannotBeWritten) {
    const fs::path registry = dir_.Path() / "registry";
    const fs::path underAFile = dir_.Path() / "a file" / "registry";
    dir_.Write("a file", "not a folder");
    struct Case {
        const char* name;
        fs::path registry;
        std::vector<std::string> env;
        const char* failure;
    };
    std::vector<Case> cases = {
        {"a folder under a regular file", underAFile, {}, "0x80070003 (Not a directory)"},
        {"a full disk", registry,
         FaultEnv({"VORA_FAULT_WRITE_DIR=" + registry.string(), "VORA_FAULT_WRITE_AFTER=0"}),
         "0x80070070 (No space left on device)"},
    };
    // Permission bits do not stop root; a read-only file system stops everybody.
    const fs::path readOnly = dir_.Path() / "read-only";
    fs::create_directory(readOnly);
    const bool mounted =
        geteuid() == 0 && mount("tmpfs", readOnly.c_str(), "tmpfs", MS_RDONLY, "size=16k") == 0;
    if (mounted || (geteuid() != 0 && chmod(readOnly.c_str(), 0500) == 0))
        cases.push_back({"a folder that may not be written", readOnly, {},
                         mounted ? "0x80070005 (Read-only file system)"
                                 : "0x80070005 (Permission denied)"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directories(registry);
        std::vector<std::string> env = c.env;
        env.push_back("VORA_REGISTRY_DIR=" + c.registry.string());
        const ChildResult r = RunChild({VORAREG_PROGRAM, VORA_STORAGE_MODULE}, env, 120);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.error, std::string("vorareg: ") + VORA_STORAGE_MODULE +
                               ": DllRegisterServer failed with " + c.failure +
                               " on the registry in " + c.registry.string() + ".\n");
        fs::remove_all(registry);
    }
    if (mounted)
        umount(readOnly.c_str());
    EXPECT_EQ(dir_.Entries(), (std::vector<std::string>{"a file", "in.vor", "read-only"}));
}

// File names are bytes: one that is not valid UTF-8 is read and written under exactly that
// name by every tool, never under Qt's text of it (where such a byte becomes U+FFFD), and
// modules registered from a folder of such a name are loaded from there.
TEST_F(ToolOutput, FileNamesThatAreNotValidTextAreKeptAsGiven) {
    const fs::path folder = dir_.Path() / "names";
    fs::create_directory(folder);
    const std::string names[] = {"caf\xE9", "\xFF", "cut\xE2\x82", "caf\xC3\xA9 \xE2\x9C\x93"};
    std::vector<std::string> expected;
    for (const std::string& name : names) {
        SCOPED_TRACE(testing::PrintToString(name));
        const std::string base = (folder / name).string();
        const Command runs[] = {
            {VORA_DEMO_PROGRAM, base + ".vor", "1"},
            {VORANONYMIZER_PATH, "/noui", base + ".vor", base + "-anon.vor"},
            {VORA_DUMP_PROGRAM, "--print-pdf", base + ".pdf", base + "-anon.vor"},
#ifdef VORA_SNAPSHOT_PROGRAM
            {VORA_SNAPSHOT_PROGRAM, base + ".vor", base + ".png"},
#endif
        };
        for (const Command& run : runs) {
            SCOPED_TRACE(run[0]);
            const ChildResult r = RunChild(run, {}, 120);
            EXPECT_EQ(r.exitCode, 0) << r.error;
        }
        // The modules registered from a folder of that name load from it.
        const fs::path modules = dir_.Path() / "modules" / name;
        fs::create_directories(modules);
        const std::string registry = "VORA_REGISTRY_DIR=" + (modules / "registry").string();
        for (const char* module :
             {"VorStorage.so", "VorInput.so", "VorParser.so", "VorAdapter.so"}) {
            fs::copy_file(fs::path(VORA_MODULE_DIR) / module, modules / module);
            const ChildResult r =
                RunChild({VORAREG_PROGRAM, (modules / module).string()}, {registry});
            EXPECT_EQ(r.exitCode, 0) << r.error;
        }
        const ChildResult dump =
            RunChild({VORA_DUMP_PROGRAM, "--quiet", base + ".vor"}, {registry});
        EXPECT_NE(dump.output.find("\"result\":\"0x00000000\""), std::string::npos) << dump.output;
        for (const char* suffix : {".vor", "-anon.vor", ".pdf", ".png"})
            expected.push_back(name + suffix);
    }
#ifndef VORA_SNAPSHOT_PROGRAM
    std::erase_if(expected, [](const std::string& n) { return n.ends_with(".png"); });
#endif
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(dir_.Entries("names"), expected);
}

}  // namespace
