// The programs in unlucky surroundings: a FIFO or a device where a file was meant, a
// destination that must not be replaced, a long but legal name, a damaged or vanished
// input, a full disk, a huge argument file, a run killed half-way. Each run is a real child
// process with a time limit, so a hang is a failure, not a stuck test.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "fuzz/tests/LongRecordingFixture.h"
#include "testing/AsyncChild.h"
#include "testing/ChildProcess.h"

#ifdef VORANONYMIZER_PATH
namespace {

namespace fs = std::filesystem;
using vora::testing::AsyncChild;
using vora::testing::ChildResult;
using vora::testing::ReadFileText;
using vora::testing::RunChild;

// Each child gets this long: RunChild receives it as whole seconds, AsyncChild::Wait and
// WaitForOutput as a duration, and a child still running then is killed and reported as timed out,
// so a hang fails the case instead of stopping the test run.
constexpr std::chrono::seconds kTimeLimit{30};

// S_IFREG, S_IFIFO, ... of what is at path (not followed), 0 when nothing is.
mode_t TypeAt(const std::string& path) {
    struct stat info {};
    // Masking with S_IFMT drops the permission bits, so a chmod on the destination does not count
    // as a change of type, and 0 for a missing path matches no real type.
    return lstat(path.c_str(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

// Binding a Unix socket creates a socket file at path; closing the descriptor afterwards leaves
// that file in place as a non-regular destination.
void MakeSocket(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path needs room for the path and a terminating zero; the address was zero-filled, so
    // copying only the path's bytes leaves it terminated.
    ASSERT_LT(path.size(), sizeof address.sun_path);
    path.copy(address.sun_path, path.size());
    ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(fd);
}

// Each test uses the base fixture's dir_, input_ and inputBytes_, and every check compares the
// input with inputBytes_ so no run may change it.
class HostileSurroundings : public LongRecordingFixture {
  protected:
    // The base SetUp runs first; out_ is then created empty, so Entries("out") lists only what a
    // test and its runs put there.
    void SetUp() override {
        LongRecordingFixture::SetUp();
        fs::create_directory(out_);
    }

    // The environment goes through FaultEnv only when its first entry starts with VORA_FAULT_
    // (rfind at 0 is a prefix test): {full, "VORA_FAULT_WRITE_AFTER=20000"} is wrapped, while an
    // empty list is passed as it is, so fault variables must come first.
    static ChildResult Run(const std::vector<std::string>& arguments,
                           std::vector<std::string> env = {}) {
        std::vector<std::string> argv = {VORANONYMIZER_PATH};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        if (!env.empty() && env.front().rfind("VORA_FAULT_", 0) == 0)
            env = FaultEnv(std::move(env));
        return RunChild(argv, env, kTimeLimit.count());
    }

    std::string Out(const std::string& name) const { return (out_ / name).string(); }

    const fs::path out_ = dir_.Path() / "out";
};

// Every hostile entry is made before any run, so each case meets it and the final listing of out
// shows what the runs added or removed.
TEST_F(HostileSurroundings, EachRunEndsWithItsExitCodeAndItsMessageAndTouchesNothingElse) {
    const std::string fifo = dir_.File("fifo.vor");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(Out("fifo.vor").c_str(), 0600), 0);
    MakeSocket(Out("socket.vor"));
    fs::create_directory(Out("folder.vor"));
    const std::string readOnly = Out("read-only.vor");
    // Created with mode 0444 and closed at once: an existing file that cannot be opened for
    // writing, which the anonymizer is still expected to replace.
    ASSERT_EQ(::close(::open(readOnly.c_str(), O_CREAT | O_WRONLY, 0444)), 0);
    const std::string longName = Out(std::string(251, 'n') + ".vor");  // 255 bytes
    vora::testing::RecordingFileBuilder cut;
    // The case below expects this input to fail in its header with UNEXPECTED_EOF.
    cut.Truncate(60);
    const std::string cutInput = dir_.Write("cut.vor", cut.Bytes());
    const std::string hugeArguments = dir_.File("huge.args");
    // truncate extends the five-byte file with zeros to 2LL << 30 = 2,147,483,648 bytes; the long
    // long shift keeps that value, which does not fit an int.
    ASSERT_EQ(::truncate(dir_.Write("huge.args", std::string("/noui")).c_str(), 2LL << 30), 0);
    const std::string full = "VORA_FAULT_WRITE_DIR=" + out_.string();

    // destination names a path whose file type is read before the run and must be the same
    // afterwards; arguments exclude the program, which Run adds.
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        std::vector<std::string> env;
        int exitCode;
        std::string error;             // standard error, whole
        std::string destination = {};  // its type must not change ("" for none)
    };
    const Case cases[] = {
        {"a FIFO as the input",
         {"/noui", fifo, Out("a.vor")},
         {},
         1,
         "The input is not a regular file: " + fifo + "\n"},
        {"a device as the input",
         {"/noui", "/dev/zero", Out("a.vor")},
         {},
         1,
         "The input is not a regular file: /dev/zero\n"},
        {"a FIFO at the output",
         {"/noui", input_, Out("fifo.vor")},
         {},
         1,
         "The output is not a regular file: " + Out("fifo.vor") + "\n",
         Out("fifo.vor")},
        {"a socket at the output",
         {"/noui", input_, Out("socket.vor")},
         {},
         1,
         "The output is not a regular file: " + Out("socket.vor") + "\n",
         Out("socket.vor")},
        {"a folder at the output",
         {"/noui", input_, Out("folder.vor")},
         {},
         1,
         "The output is not a regular file: " + Out("folder.vor") + "\n",
         Out("folder.vor")},
        {"a read-only file at the output is replaced",
         {"/noui", input_, readOnly},
         {},
         0,
         "",
         readOnly},
        {"an output name of 255 bytes", {"/noui", input_, longName}, {}, 0, ""},
        {"a missing input",
         {"/noui", dir_.File("missing.vor"), Out("a.vor")},
         {},
         1,
         "Cannot open the input file: " + dir_.File("missing.vor") +
             " (No such file or directory)\n"},
        {"the output is the input",
         {"/noui", input_, input_},
         {},
         1,
         "The output file is the input file: " + input_ + "\n",
         input_},
        {"a missing output folder",
         {"/noui", input_, Out("none/a.vor")},
         {},
         1,
         "Cannot create the output file: " + Out("none/a.vor") + " (No such file or directory)\n"},
        {"a damaged header",
         {"/noui", cutInput, Out("a.vor")},
         {},
         1,
         "File Header Error (UNEXPECTED_EOF): Error while processing the following file: " +
             cutInput + "\n"},
        {"a full disk",
         {"/noui", input_, Out("a.vor")},
         {full, "VORA_FAULT_WRITE_AFTER=20000"},
         1,
         "Cannot write the output file: " + Out("a.vor") + " (No space left on device)\n"},
        {"a full disk at the tail",
         {"/noui", input_, Out("a.vor")},
         {full, "VORA_FAULT_WRITE_AFTER=" + TailFaultOffset()},
         1,
         "AppendFileTail failed. fwrite(append) failed for " + Out("a.vor") +
             " (No space left on device)\n"},
        {"an argument file of 2 GiB", {"@" + hugeArguments}, {}, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No destination means nothing to compare, so 0 is stored and never checked.
        const mode_t type = c.destination.empty() ? 0 : TypeAt(c.destination);
        const ChildResult r = Run(c.arguments, c.env);
        EXPECT_FALSE(r.timedOut);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.error;
        // Only the argument-file case exits with 2; its standard error also holds the version and
        // the usage, so just the reason between them is matched, while every other case must print
        // exactly its error.
        if (c.exitCode == 2) {
            // The reason, between the version and the usage.
            EXPECT_NE(r.error.find("\nFile " + hugeArguments + " is too large\n\nUsage: "),
                      std::string::npos)
                << r.error;
        } else {
            EXPECT_EQ(r.error, c.error);
        }
        // No case may print anything on standard output, whether it succeeds or fails.
        EXPECT_EQ(r.output, "");
        if (!c.destination.empty()) {
            EXPECT_EQ(TypeAt(c.destination), type);
        }
        EXPECT_EQ(ReadFileText(input_), inputBytes_);
    }
    EXPECT_EQ(TypeAt(fifo), S_IFIFO);
    // Only the two runs expected to succeed wrote copies, and each copy holds the replaced patient
    // text.
    EXPECT_NE(ReadFileText(readOnly).find("RemovedPatientInfo"), std::string::npos);
    EXPECT_NE(ReadFileText(longName).find("RemovedPatientInfo"), std::string::npos);
    // The successful runs left their copies, the failed ones nothing at all.
    EXPECT_EQ(dir_.Entries("out"),
              (std::vector<std::string>{"fifo.vor", "folder.vor", std::string(251, 'n') + ".vor",
                                        "read-only.vor", "socket.vor"}));
}

TEST_F(HostileSurroundings, AnOutputFolderThatCannotBeWrittenIsNamedWithTheReason) {
    if (geteuid() == 0)
        GTEST_SKIP() << "file permissions do not hold for root";
    // Mode 0500 lets the owner enter and list the folder but not create a file in it; the mode is
    // restored before the assertions so the temporary folder can still be removed if one fails.
    ASSERT_EQ(chmod(out_.c_str(), 0500), 0);
    const ChildResult r = Run({"/noui", input_, Out("a.vor")});
    chmod(out_.c_str(), 0700);
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.error, "Cannot create the output file: " + Out("a.vor") + " (Permission denied)\n");
}

// Two runs killed half-way through the output leave neither a partial copy nor a
// temporary file, and the finished copy of an earlier run stays as it was.
TEST_F(HostileSurroundings, RunsKilledMidFileLeaveOnlyTheFinishedCopy) {
    // A clean run first leaves a finished copy at the name the killed runs write to.
    const ChildResult done = Run({"/noui", input_, Out("anon.vor")});
    ASSERT_EQ(done.exitCode, 0) << done.error;
    const std::string finished = ReadFileText(Out("anon.vor"));
    for (const char* after : {"4096", "30000"}) {
        SCOPED_TRACE(after);
        // VORA_FAULT_WRITE_STOP=1 makes the child announce "vora-faultio: stopped" when its write
        // fault is reached; waiting for that line puts the kill after 4096 or 30000 bytes of
        // output.
        AsyncChild child(
            {VORANONYMIZER_PATH, "/noui", input_, Out("anon.vor")},
            FaultEnv({"VORA_FAULT_WRITE_DIR=" + out_.string(),
                      std::string("VORA_FAULT_WRITE_AFTER=") + after, "VORA_FAULT_WRITE_STOP=1"}));
        ASSERT_TRUE(child.WaitForOutput("vora-faultio: stopped\n", kTimeLimit));
        // SIGKILL cannot be caught, so the child runs no cleanup and any partial or temporary file
        // it made would stay visible.
        child.Kill(SIGKILL);
        ASSERT_TRUE(child.Wait(kTimeLimit));
        EXPECT_EQ(child.TermSignal(), SIGKILL);
    }
    // The killed runs must have left neither a partial file nor a temporary one, only the earlier
    // finished copy.
    EXPECT_EQ(dir_.Entries("out"), std::vector<std::string>{"anon.vor"});
    EXPECT_EQ(ReadFileText(Out("anon.vor")), finished);
    EXPECT_EQ(ReadFileText(input_), inputBytes_);
}

// A FIFO where the hive belongs: a run that opened it to read could wait for a writer, so the time
// limit turns such a wait into a failure.
TEST_F(HostileSurroundings, AFifoInPlaceOfARegistryHiveFailsTheRegistrationAtOnce) {
    const fs::path registry = dir_.Path() / "registry";
    fs::create_directory(registry);
    const std::string hive = (registry / "HKEY_CLASSES_ROOT.hive").string();
    ASSERT_EQ(mkfifo(hive.c_str(), 0600), 0);
    const ChildResult r = RunChild({VORAREG_PROGRAM, VORA_STORAGE_MODULE},
                                   {"VORA_REGISTRY_DIR=" + registry.string()}, kTimeLimit.count());
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 1);
    // rfind at position 0 checks that the error starts with the program and module names; the rest
    // of the message is not compared.
    EXPECT_EQ(r.error.rfind(std::string("vorareg: ") + VORA_STORAGE_MODULE + ": ", 0), 0u)
        << r.error;
    // The registration must not have replaced the FIFO with a regular hive.
    EXPECT_EQ(TypeAt(hive), S_IFIFO);
}

}  // namespace
#endif
