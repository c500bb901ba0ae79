// The programs under a file-size limit (ulimit -f), started as a user's shell starts them:
// the limit set and SIGXFSZ at its default. A write past the limit must fail like any
// other write, not end the program: each output says "File too large" with its file's
// name, leaves no partial file and keeps the older file, and the program ends with a
// failure code of its own.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "fuzz/tests/LongRecordingFixture.h"
#include "testing/AsyncChild.h"

namespace {

namespace fs = std::filesystem;
using vora::testing::AsyncChild;
using vora::testing::ReadFileText;
using Command = std::vector<std::string>;

constexpr char kDemo[] = VORA_SAMPLES_DIR "/demo.vor";
constexpr char kPrlimit[] = "/usr/bin/prlimit";
constexpr auto kTimeLimit = std::chrono::seconds(300);  // a sanitized viewer on a busy machine
// Above what the programs write to their standard streams, below every output of the table.
constexpr int kLimitBytes = 16384;

// A valid hive larger than the limit, so that any hive written from it passes the limit.
std::string OlderHive() {
    return "vora-registry 1\n[Older]\n\"Kept\"=sz:\"" + std::string(kLimitBytes, 'k') + "\"\nend\n";
}

struct LimitedRun {
    int exitCode = -1;
    int signal = 0;
    std::string said;  // standard output and standard error
};

LimitedRun RunLimited(const Command& argv, const std::vector<std::string>& env,
                      int limitBytes = kLimitBytes) {
    Command limited = {kPrlimit, "--fsize=" + std::to_string(limitBytes), "--"};
    limited.insert(limited.end(), argv.begin(), argv.end());
    AsyncChild child(limited, env);
    LimitedRun run;
    if (!child.Wait(kTimeLimit))
        return run;
    run.exitCode = child.ExitCode();
    run.signal = child.TermSignal();
    run.said = child.Output() + child.Errors();
    return run;
}

// Names in folder that were not there before, but for the registry's lock files.
std::vector<std::string> NewEntries(const fs::path& folder, const std::set<std::string>& before) {
    std::vector<std::string> added;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!before.contains(name) && !name.ends_with(".lock"))
            added.push_back(name);
    }
    return added;
}

class UnderAFileSizeLimit : public LongRecordingFixture {
  protected:
    void SetUp() override {
        LongRecordingFixture::SetUp();
        if (access(kPrlimit, X_OK) != 0)
            GTEST_SKIP() << "no prlimit here to start a program under a file-size limit";
    }
};

// The limit and the signal reach the child as they reach a program from a shell: a program
// that does not handle the signal is ended by it.
TEST_F(UnderAFileSizeLimit, AProgramThatDoesNotHandleTheSignalIsEndedByIt) {
    const LimitedRun run = RunLimited(
        {"/bin/dd", "if=/dev/zero", "of=" + dir_.File("plain"), "bs=20000", "count=1"}, {});
    EXPECT_EQ(run.signal, SIGXFSZ) << run.said;
}

TEST_F(UnderAFileSizeLimit, EveryOutputSaysFileTooLargeAndKeepsTheOlderFile) {
    const fs::path out = dir_.Path() / "out";
    const fs::path config = dir_.Path() / "config";
    const fs::path registry = dir_.Path() / "registry";
    const std::string userHive = (config / "vora" / "HKEY_CURRENT_USER.hive").string();
    const std::string classesHive = (registry / "HKEY_CLASSES_ROOT.hive").string();
    // The viewer's settings go to the user's hive beside the build's own registry.
    const std::string ownConfig = "XDG_CONFIG_HOME=" + config.string();
    struct Case {
        const char* name;
        Command argv;
        std::vector<std::string> env;
        std::string output;  // the file that cannot be written
        std::string older;   // what it holds before: it must hold that after
        std::string message;
    };
    const auto cannotWrite = [](const std::string& file) {
        return "cannot write " + file + " (File too large)";
    };
    const std::string pdf = (out / "printout.pdf").string();
    const std::string png = (out / "picture.png").string();
    const std::string anonymized = (out / "anonymized.vor").string();
    const std::string recording = (out / "demo.vor").string();
    const Case cases[] = {
        {"vora-dump --print-pdf",
         {VORA_DUMP_PROGRAM, "--print-pdf", pdf, kDemo},
         {},
         pdf,
         "older printout",
         "vora-dump: " + cannotWrite(pdf)},
#ifdef VORA_SNAPSHOT_PROGRAM
        {"vora-snapshot",
         {VORA_SNAPSHOT_PROGRAM, kDemo, png},
         {},
         png,
         "older picture",
         "vora-snapshot: " + cannotWrite(png)},
#endif
#ifdef VORANONYMIZER_PATH
        {"voranonymizer /noui",
         {VORANONYMIZER_PATH, "/noui", kDemo, anonymized},
         {},
         anonymized,
         "older copy",
         "Cannot write the output file: " + anonymized + " (File too large)"},
#endif
        {"vora-demo",
         {VORA_DEMO_PROGRAM, recording, "1"},
         {},
         recording,
         "older recording",
         "vora-demo: " + cannotWrite(recording)},
        {"vorareg",
         {VORAREG_PROGRAM, VORA_STORAGE_MODULE},
         {"VORA_REGISTRY_DIR=" + registry.string()},
         classesHive,
         OlderHive(),
         "DllRegisterServer failed with 0x800700DF (File too large) on the registry in " +
             registry.string() + "."},
#ifdef VORAVIEWER_PATH
        {"voraviewer's picture start",
         {VORAVIEWER_PATH, kDemo},
         {"VORA_VIEWER_PICTURE=" + png, ownConfig, "VORA_REGISTRY_DIR"},
         png,
         "older picture",
         "picture: none (" + cannotWrite(png) + ")"},
        // Without a recording no picture is taken; closing the window saves its settings.
        {"voraviewer's settings on close",
         {VORAVIEWER_PATH},
         {"VORA_VIEWER_PICTURE=" + png, ownConfig, "VORA_REGISTRY_DIR"},
         userHive,
         OlderHive(),
         "The window's place and toolbars cannot be saved in \"" + userHive +
             "\".\nFile too large"},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const fs::path& folder : {out, registry, config / "vora"}) {
            fs::remove_all(folder);
            fs::create_directories(folder);
        }
        vora::testing::TempDir older("vora-older");
        fs::copy_file(older.Write("older", c.older), c.output);
        const fs::path folder = fs::path(c.output).parent_path();
        std::set<std::string> before;
        for (const auto& entry : fs::directory_iterator(folder))
            before.insert(entry.path().filename().string());

        Command env = c.env;
        env.insert(env.end(), {"QT_QPA_PLATFORM=offscreen", "DISPLAY", "WAYLAND_DISPLAY"});
        const LimitedRun run = RunLimited(c.argv, env);
        EXPECT_EQ(run.signal, 0) << run.said;
        EXPECT_NE(run.exitCode, 0) << run.said;
        EXPECT_NE(run.exitCode, -1) << "did not end in time";
        EXPECT_NE(run.said.find(c.message), std::string::npos) << run.said;
        EXPECT_EQ(ReadFileText(c.output), c.older);
        EXPECT_EQ(NewEntries(folder, before), std::vector<std::string>{});
    }
}

// The seed generator writes the corpora kept in the repository in place: past the limit it
// names the seed it cannot write and fails.
TEST_F(UnderAFileSizeLimit, TheSeedGeneratorSaysWhichSeedItCannotWrite) {
    // Below the largest seed.
    const LimitedRun run = RunLimited({VORA_FUZZ_SEEDS_PROGRAM, dir_.Path().string()}, {}, 1024);
    EXPECT_EQ(run.signal, 0) << run.said;
    EXPECT_EQ(run.exitCode, 1) << run.said;
    EXPECT_NE(run.said.find("cannot write " + (dir_.Path() / "corpus").string() + "/"),
              std::string::npos)
        << run.said;
}

}  // namespace
