// Send against stub programs that record the argument vectors they get: an anonymizer
// given by path, and an xdg-email first in PATH. What reaches each program, what the user is
// told, and what is left on disk after every way a Send can end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <tuple>

#include "platform/mail/XdgEmailComposer.h"
#include "testing/DefaultHangup.h"
#include "testing/RecordingFileBuilder.h"
#include "testing/ScriptedPrompt.h"
#include "testing/TempDir.h"
#include "testing/TestApplication.h"
#include "viewer/send/SendJob.h"

namespace {

namespace fs = std::filesystem;
using vora::testing::ReadFileText;
using vora::testing::TempDir;

// The NUL-separated argument vector a stub wrote, as a list.
std::vector<std::string> ArgumentsIn(const fs::path& log) {
    // Each argument ends at its NUL, as the stub's printf writes them, and bytes after the last
    // NUL are dropped: a NUL b NUL gives {a, b}, and an empty text gives an empty list.
    std::vector<std::string> arguments;
    const std::string text = ReadFileText(log);
    size_t start = 0;
    for (size_t end; (end = text.find('\0', start)) != std::string::npos; start = end + 1) {
        arguments.push_back(text.substr(start, end - start));
    }
    return arguments;
}

// True once the job has ended (it deletes itself), running the event loop meanwhile.
bool WaitForEnd(const QPointer<SendJob>& job, int milliseconds = 30000) {
    // A job already gone returns true at once. Otherwise the loop quits on the job's destroyed
    // signal or after the timeout. The job ends through deleteLater, which takes effect only while
    // an event loop runs, so the loop must run even when the job failed inside Start.
    if (job) {
        QEventLoop loop;
        QObject::connect(job, &QObject::destroyed, &loop, &QEventLoop::quit);
        QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Still set means the timeout came first.
    return job.isNull();
}

// Polls `condition` every 5 ms while the event loop runs, so the job's signals and the progress
// dialog go on meanwhile; false only if the condition still fails when the timeout quits the loop.
bool WaitFor(const std::function<bool()>& condition, int milliseconds = 30000) {
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition()) {
            loop.quit();
        }
    });
    poll.start(5);
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    // An already true condition skips the loop, so neither a tick nor the timeout is waited out.
    if (!condition()) {
        loop.exec();
    }
    return condition();
}

// Each test gets a fresh folder with bin (put first in PATH, holding the xdg-email stub), tmp (the
// temporary root of the send folders) and in (the recordings), plus a prompt that records the
// boxes.
class SendJobTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vora::testing::EnsureTestApplication();
        fs::create_directory(dir_.Path() / "bin");
        fs::create_directory(dir_.Path() / "tmp");
        fs::create_directory(dir_.Path() / "in");
        savedPath_ = std::getenv("PATH");
        ::setenv("PATH", ((dir_.Path() / "bin").string() + ":" + savedPath_).c_str(), 1);
        // By default the mail client takes the copy (exit 0) and the anonymizer copies the source
        // as it is: after /noui and --, $3 is the /proc descriptor path and $4 the copy's path.
        Mailer(0);
        Anonymizer("cp -- \"$3\" \"$4\"");
    }
    // PATH belongs to the whole process, so it is restored to keep the stub from staying first for
    // later tests.
    void TearDown() override { ::setenv("PATH", savedPath_.c_str(), 1); }

    // A stub that records its arguments to <name>.args and then runs `body`.
    fs::path Stub(const fs::path& program, const std::string& body) const {
        // The log sits in the test folder's root and is named after the program, e.g.
        // voranonymizer.args.
        const fs::path log = dir_.Path() / (program.filename().string() + ".args");
        // The script truncates the log on every run, so the log holds only the last run's
        // arguments, each ended by a NUL for ArgumentsIn. `program` must lie under dir_, because
        // Write takes a path relative to it.
        dir_.Write(program.lexically_relative(dir_.Path()).string(),
                   "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" + log.string() + "'\n" + body + "\n");
        // owner_all gives the owner read, write and execute rights and no one else any, which
        // makes the script runnable.
        fs::permissions(program, fs::perms::owner_all);
        return log;
    }
    void Anonymizer(const std::string& body) {
        // Outside bin: the job runs the anonymizer by the full path in SendSetup, not through
        // PATH.
        anonymizer_ = dir_.Path() / "voranonymizer";
        anonymizerLog_ = Stub(anonymizer_, body);
    }
    void Mailer(int exitCode) {
        // Found through the changed PATH ahead of any real xdg-email.
        mailerLog_ = Stub(dir_.Path() / "bin" / "xdg-email", "exit " + std::to_string(exitCode));
    }
    std::string Source(const std::string& name) const {
        // Every source holds "recording bytes", which the default anonymizer copies unchanged, so
        // later checks can compare against that text.
        return dir_.Write("in/" + name, std::string("recording bytes"));
    }
    SendSetup Setup() const {
        // Fields in SendSetup's order: the anonymizer path, tempRoot, then the composer.
        return {anonymizer_.string(), dir_.Path() / "tmp", &DefaultMailComposer()};
    }
    QPointer<SendJob> Start(const std::string& source) {
        // The stamp is taken right before the start, so an untouched source always matches; the
        // QPointer turns null once the job deletes itself.
        return SendJob::Start(source, StampOfPath(source), nullptr, prompt_, Setup());
    }
    // Empty means no send folder is left under tmp.
    std::vector<std::string> TempEntries() const { return dir_.Entries("tmp"); }
    std::vector<std::string> Boxes() const { return prompt_.Texts(); }

    TempDir dir_{"vora-send-test"};
    std::string savedPath_;
    fs::path anonymizer_;
    fs::path anonymizerLog_;
    fs::path mailerLog_;
    ScriptedPrompt prompt_;
};

TEST_F(SendJobTest, AnonymizesIntoAPrivateFolderAndMailsTheCopy) {
    const std::string source = Source("case 1.vor");
    // The stub also reports the folder's mode while it writes.
    Anonymizer("stat -c %a \"$(dirname \"$4\")\" > '" + dir_.File("mode") +
               "'; cp -- \"$3\" \"$4\"");
    ASSERT_TRUE(WaitForEnd(Start(source)));

    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    const std::vector<std::string> anonymizer = ArgumentsIn(anonymizerLog_);
    ASSERT_EQ(anonymizer.size(), 4u);
    EXPECT_EQ(anonymizer[0], "/noui");
    EXPECT_EQ(anonymizer[1], "--");
    // The anonymizer gets the inherited descriptor's path, never the source's name, so the blank
    // in "case 1" cannot split an argument.
    EXPECT_TRUE(anonymizer[2].starts_with("/proc/self/fd/")) << anonymizer[2];
    const fs::path copy = anonymizer[3];
    // "case 1" becomes case_1 in CopyFileName, because the blank turns into '_'.
    EXPECT_EQ(copy.filename(), "case_1.VOF");
    // The copy lies in a folder directly under tmp, the one CreateSendFolder made.
    EXPECT_EQ(copy.parent_path().parent_path(), dir_.Path() / "tmp");
    // stat -c %a prints the octal mode. A value of 700 while the anonymizer runs shows the chmod
    // took effect before the start.
    EXPECT_EQ(ReadFileText(dir_.Path() / "mode"), "700\n");

    // The subject carries the copy's name through kSendSubjectFormat, and the attachment is the
    // very path the anonymizer wrote.
    EXPECT_EQ(ArgumentsIn(mailerLog_),
              (std::vector<std::string>{"--subject", "Emailing: case_1.VOF", "--body", kSendBody,
                                        "--attach", copy.string()}));
    // The mail client may read the copy after the hand-over.
    EXPECT_EQ(ReadFileText(copy), "recording bytes");
}

TEST_F(SendJobTest, CraftedNamesStayOneArgumentAndGiveAPlainCopyName) {
    const std::regex plain("[A-Za-z0-9][A-Za-z0-9._-]*\\.VOF");
    // The first four names try to smuggle quotes, commas or options into the programs' arguments;
    // the 250-byte stem checks the cut to 64 bytes.
    for (const std::string& name :
         {std::string("x',attachment='y',z='.vor"), std::string("with \"quotes\" and blanks.vor"),
          std::string("-leading dash.vor"), std::string("--attach=evil.vor"),
          std::string(250, 'n') + ".vor"}) {
        const std::string source = Source(name);
        // Both stub logs are rewritten by each run, so they show this name's send.
        ASSERT_TRUE(WaitForEnd(Start(source))) << name;
        const std::vector<std::string> anonymizer = ArgumentsIn(anonymizerLog_);
        ASSERT_EQ(anonymizer.size(), 4u) << name;
        const std::vector<std::string> mail = ArgumentsIn(mailerLog_);
        ASSERT_EQ(mail.size(), 6u) << name;
        // A name such as --attach=evil.vor must not add a second attachment.
        EXPECT_EQ(std::count(mail.begin(), mail.end(), "--attach"), 1);
        const fs::path copy = mail[5];
        EXPECT_EQ(copy, fs::path(anonymizer[3]));
        EXPECT_TRUE(std::regex_match(copy.filename().string(), plain)) << copy;
        // The limit of 68 is kCopyNameStemLimit (64) plus the four bytes of ".VOF".
        EXPECT_LE(copy.filename().string().size(), 68u);
        EXPECT_EQ(mail[1], "Emailing: " + copy.filename().string());
    }
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
}

TEST_F(SendJobTest, AFailedAnonymizerMailsNothingAndLeavesNothing) {
    struct Case {
        const char* what;
        std::string body;
    };
    // Each case ends in a way OnAnonymizerEnded refuses: a nonzero exit, a signal (not a normal
    // exit), or exit 0 where HoldsCopy fails because the copy is missing, empty or a symbolic link
    // rather than a regular file.
    const std::vector<Case> cases = {
        {"exit 1 after a partial copy", "echo partial > \"$4\"; exit 1"},
        {"crash", "echo partial > \"$4\"; kill -SEGV $$"},
        {"exit 0 without a copy", "exit 0"},
        {"exit 0 with an empty copy", ": > \"$4\"; exit 0"},
        {"exit 0 with a link as copy", "ln -s \"$3\" \"$4\"; exit 0"},
    };
    const std::string source = Source("case.vor");
    for (const Case& c : cases) {
        Anonymizer(c.body);
        // Removed so that its absence proves xdg-email never ran in this case.
        fs::remove(mailerLog_);
        prompt_.Clear();
        ASSERT_TRUE(WaitForEnd(Start(source))) << c.what;
        EXPECT_TRUE(fs::exists(anonymizerLog_)) << c.what;
        EXPECT_EQ(Boxes(), std::vector<std::string>{"Failed to anonymize the file."}) << c.what;
        EXPECT_EQ(prompt_.Shown().front().caption, "Error");
        EXPECT_EQ(prompt_.Shown().front().icon, PromptIcon::kError);
        EXPECT_FALSE(fs::exists(mailerLog_)) << c.what;
        // Fail removed the whole send folder, partial copy included.
        EXPECT_EQ(TempEntries(), std::vector<std::string>{}) << c.what;
        // The anonymizer wrote only to $4, so the source keeps its bytes.
        EXPECT_EQ(ReadFileText(source), "recording bytes");
    }

    // A missing anonymizer.
    prompt_.Clear();
    // Without the program, QProcess reports FailedToStart, which ends the job like a failed run;
    // the mailer log is still absent from the last case.
    fs::remove(anonymizer_);
    ASSERT_TRUE(WaitForEnd(Start(source)));
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Failed to anonymize the file."});
    EXPECT_FALSE(fs::exists(mailerLog_));
    EXPECT_EQ(TempEntries(), std::vector<std::string>{});
}

TEST_F(SendJobTest, CancelEndsAHangingAnonymizer) {
    // The sleep lets go of the test's output, so nothing waits for it should it outlive us.
    Anonymizer("echo partial > \"$4\"; exec sleep 120 </dev/null >/dev/null 2>&1");
    const QPointer<SendJob> job = Start(Source("case.vor"));
    // Start came back while the anonymizer runs: the interface thread goes on, under a modal
    // progress dialog.
    ASSERT_TRUE(WaitFor([&] { return fs::exists(anonymizerLog_) && !TempEntries().empty(); }));
    ASSERT_FALSE(job.isNull());
    // The dialog is application-modal, so it is the active modal widget while the anonymizer runs.
    auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());

    // The progress dialog's Cancel button. Clicking it emits canceled, which kills the process,
    // and the job's end then arrives through finished.
    QPushButton* cancel = progress->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    cancel->click();
    ASSERT_TRUE(WaitForEnd(job));
    // wasCanceled makes OnAnonymizerEnded fail even though a partial copy exists.
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Failed to anonymize the file."});
    EXPECT_FALSE(fs::exists(mailerLog_));
    EXPECT_EQ(TempEntries(), std::vector<std::string>{});
    // The dialog was closed when the anonymizer ended.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The box names the recording and what the mail client's command said, its last lines only.
TEST_F(SendJobTest, AFailedMailClientIsNamedWithItsReasonAndTheCopyIsRemoved) {
    struct Case {
        const char* what;
        std::string body;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"exit 3 with a reason",
         "echo \"xdg-email: no method available for opening 'mailto:'\" >&2; exit 3",
         "The command xdg-email failed with exit code 3.\nxdg-email: no method available for "
         "opening 'mailto:'"},
        {"exit 4 in silence", "exit 4", "The command xdg-email failed with exit code 4."},
        {"a crash", "kill -SEGV $$", "The command xdg-email was ended by a signal."},
        {"3,000 lines", "seq 3000 >&2; printf 'last\\033[2J\\n\\n' >&2; exit 1",
         "The command xdg-email failed with exit code 1.\n2997\n2998\n2999\n3000\nlast\\x1B[2J"},
    };
    // A newline in the name: Failed expects it shown as \n, so it cannot break the box's line.
    const std::string source = Source("case\n1.vor");
    const auto Failed = [this](const std::string& reason) {
        return "Failed to send the file.\n\nThe mail client did not take the copy of \"" +
               dir_.File("in/case\\n1.vor") + "\".\n" + reason;
    };
    for (const Case& c : cases) {
        mailerLog_ = Stub(dir_.Path() / "bin" / "xdg-email", c.body);
        prompt_.Clear();
        ASSERT_TRUE(WaitForEnd(Start(source))) << c.what;
        // The mailer did run with all six arguments, so the failure comes from its result, not
        // from what it was given.
        EXPECT_EQ(ArgumentsIn(mailerLog_).size(), 6u) << c.what;
        EXPECT_EQ(Boxes(), std::vector<std::string>{Failed(c.reason)}) << c.what;
        // OnMailDone clears mailing_ before Fail, so the copy's folder is removed after the failed
        // hand-over.
        EXPECT_EQ(TempEntries(), std::vector<std::string>{}) << c.what;
    }

    // No mail client at all.
    prompt_.Clear();
    // A composer whose command is not on PATH at all; its failure text names that command.
    XdgEmailComposer missing("vora-no-such-mail-client");
    SendSetup setup = Setup();
    setup.composer = &missing;
    ASSERT_TRUE(WaitForEnd(SendJob::Start(source, StampOfPath(source), nullptr, prompt_, setup)));
    EXPECT_EQ(Boxes(), std::vector<std::string>{
                           Failed("The command vora-no-such-mail-client is not installed.")});
    EXPECT_EQ(TempEntries(), std::vector<std::string>{});
}

TEST_F(SendJobTest, ALaterSendClearsOldCopiesButNeverItsOwnSource) {
    // The first send leaves its folder and copy behind, as a mailed copy must stay.
    ASSERT_TRUE(WaitForEnd(Start(Source("first.vor"))));
    ASSERT_EQ(TempEntries().size(), 1u);
    const fs::path firstFolder = dir_.Path() / "tmp" / TempEntries().front();
    const fs::path firstCopy = firstFolder / "first.VOF";
    ASSERT_TRUE(fs::exists(firstCopy));
    // Aged past kSendFolderLifetime (24 hours), so only the rule that keeps the source's folder
    // can save it.
    fs::last_write_time(firstFolder, fs::file_time_type::clock::now() - std::chrono::hours(25));

    // The old copy is opened and sent again: its folder stays, the copy is not touched, and
    // the new copy goes into a folder of its own.
    ASSERT_TRUE(WaitForEnd(Start(firstCopy.string())));
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    EXPECT_EQ(ReadFileText(firstCopy), "recording bytes");
    // The old folder and the new one.
    EXPECT_EQ(TempEntries().size(), 2u);
    EXPECT_NE(fs::path(ArgumentsIn(anonymizerLog_)[3]).parent_path(), firstFolder);

    // Another recording: now the day-old folder goes.
    ASSERT_TRUE(WaitForEnd(Start(Source("second.vor"))));
    EXPECT_FALSE(fs::exists(firstFolder));
    EXPECT_EQ(TempEntries().size(), 2u);
}

}  // namespace

namespace {

TEST_F(SendJobTest, TheAnonymizerTakesSourcesNamedLikeAnOptionOrNotAsText) {
    using vora::format::RecordId;
    vora::testing::RecordingFileBuilder recording;
    recording.UA(1).PatientText(RecordId::PatientDataName, "SECRETNAME").UA(2);
    const std::vector<uint8_t> bytes = recording.Bytes();
    // The real anonymizer at VORANONYMIZER_PATH, not the stub, so its own handling of the
    // arguments meets these names.
    anonymizer_ = VORANONYMIZER_PATH;
    // Traced through CopyFileName: the leading dash of -noui is trimmed. In the second name, every
    // byte outside the allowed set merges with the blank into one '_', giving caf_, and the
    // trailing '_' is trimmed.
    const struct {
        std::string name;
        std::string copy;
    } cases[] = {{"-noui.vor", "noui.VOF"}, {"caf\xE9 \xFF.vor", "caf.VOF"}};
    for (const auto& c : cases) {
        const std::string source = dir_.Write("in/" + c.name, bytes);
        prompt_.Clear();
        ASSERT_TRUE(WaitForEnd(Start(source)));
        EXPECT_EQ(Boxes(), std::vector<std::string>{}) << c.copy;
        const std::vector<std::string> mail = ArgumentsIn(mailerLog_);
        ASSERT_EQ(mail.size(), 6u);
        EXPECT_EQ(fs::path(mail[5]).filename(), c.copy);
        const std::string copy = ReadFileText(mail[5]);
        EXPECT_FALSE(copy.empty());
        // The patient name put into the recording is gone from the copy.
        EXPECT_EQ(copy.find("SECRETNAME"), std::string::npos);
        // The anonymizer read through the descriptor and left the source's bytes as they were.
        EXPECT_EQ(ReadFileText(source), std::string(bytes.begin(), bytes.end()));
    }
}

TEST_F(SendJobTest, AFileThatIsNoLongerTheOneLoadedIsNotSent) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> change;
    };
    const std::vector<Case> cases = {
        {"another file moved over it",
         [&](const std::string& path) {
             // Renamed over the path, the file has another inode, so the device-and-inode pair
             // differs.
             const std::string other = dir_.Write("other.vor", std::string("other bytes"));
             fs::rename(other, path);
         }},
        {"written to", [](const std::string& path) { std::ofstream(path, std::ios::app) << "x"; }},
        {"written over with as many bytes and given its old modification time again",
         [](const std::string& path) {
             struct stat before {};
             ASSERT_EQ(::stat(path.c_str(), &before), 0);
             // File times move in clock ticks: the overwrite is done again until it falls in
             // a later tick than the load, as it always does for a person.
             struct stat after {};
             const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
             do {
                 std::ofstream(path, std::ios::binary | std::ios::trunc) << "RECORDING BYTES";
                 // utimensat takes the access time, then the modification time. Setting them moves
                 // the change time to now, and that is what the stamp catches.
                 const timespec times[2] = {before.st_atim, before.st_mtim};
                 ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
                 ASSERT_EQ(::stat(path.c_str(), &after), 0);
             } while (after.st_ctim.tv_sec == before.st_ctim.tv_sec &&
                      after.st_ctim.tv_nsec == before.st_ctim.tv_nsec &&
                      std::chrono::steady_clock::now() < deadline);
             ASSERT_EQ(ReadFileText(path), "RECORDING BYTES");
             // Device, inode, size and modification time all match the load, so only the change
             // time can tell the files apart.
             ASSERT_EQ(std::tuple(after.st_dev, after.st_ino, after.st_size, after.st_mtim.tv_sec,
                                  after.st_mtim.tv_nsec),
                       std::tuple(before.st_dev, before.st_ino, before.st_size,
                                  before.st_mtim.tv_sec, before.st_mtim.tv_nsec));
         }},
        {"removed", [](const std::string& path) { fs::remove(path); }},
        {"a FIFO in its place",
         [](const std::string& path) {
             fs::remove(path);
             // No longer a regular file. OpenSource shows the changed-file box for every status
             // but kFailed.
             ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
         }},
    };
    for (const Case& c : cases) {
        const std::string source = Source("case.vor");
        // The stamp of the load, taken before the change.
        const std::optional<FileStamp> loaded = StampOfPath(source);
        c.change(source);
        fs::remove(anonymizerLog_);
        prompt_.Clear();
        ASSERT_TRUE(WaitForEnd(SendJob::Start(source, loaded, nullptr, prompt_, Setup())))
            << c.what;
        EXPECT_EQ(Boxes(), std::vector<std::string>{kSourceChangedText}) << c.what;
        // The check comes before any folder or process exists, so the anonymizer never ran.
        EXPECT_FALSE(fs::exists(anonymizerLog_)) << c.what;
        EXPECT_FALSE(fs::exists(mailerLog_)) << c.what;
        EXPECT_EQ(TempEntries(), std::vector<std::string>{}) << c.what;
        // Removed so the next case's Source writes a new regular file in its place.
        fs::remove(source);
    }
    // A file that changed while it loaded has no stamp: it is never sent either.
    prompt_.Clear();
    // A load that saw the file change hands over no stamp, and OpenSource needs one to accept the
    // file.
    ASSERT_TRUE(
        WaitForEnd(SendJob::Start(Source("case.vor"), std::nullopt, nullptr, prompt_, Setup())));
    EXPECT_EQ(Boxes(), std::vector<std::string>{kSourceChangedText});
    EXPECT_FALSE(fs::exists(anonymizerLog_));
}

// An anonymizer that writes its partial copy and then hangs, with its pid in a file.
class HangingAnonymizer : public SendJobTest {
  protected:
    // Every test of this fixture hangs its anonymizer. The sleep, through exec, keeps the shell's
    // pid, so the pid file names the process to watch.
    void SetUp() override {
        SendJobTest::SetUp();
        Anonymizer("echo $$ > '" + dir_.File("pid") +
                   "'; echo partial > \"$4\"; exec sleep 120 </dev/null >/dev/null 2>&1");
    }
    // The anonymizer's pid once it has written its partial copy.
    pid_t Running() {
        // Ready once the send folder holds the partial copy and the pid line is complete; the
        // newline check guards against reading a half-written pid.
        const auto written = [&] {
            return !TempEntries().empty() &&
                   !dir_.Entries("tmp/" + TempEntries().front()).empty() &&
                   ReadFileText(dir_.Path() / "pid").ends_with("\n");
        };
        // 0 when the anonymizer did not get that far before the timeout.
        return WaitFor(written) ? std::stoi(ReadFileText(dir_.Path() / "pid")) : 0;
    }
    // Signal 0 only probes, and ESRCH means no such process exists any more.
    static bool Gone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }
};

TEST_F(HangingAnonymizer, TheApplicationsEndEndsTheAnonymizerAndRemovesTheFolder) {
    const QPointer<SendJob> job = Start(Source("case.vor"));
    const pid_t anonymizer = Running();
    ASSERT_GT(anonymizer, 0);
    // The application object is its parent, so the application's end deletes the job.
    EXPECT_EQ(job->parent(), QCoreApplication::instance());
    delete job.data();  // what the application object's end does to its children
    // The destructor killed the process and waited for it before returning.
    EXPECT_TRUE(Gone(anonymizer));
    EXPECT_EQ(TempEntries(), std::vector<std::string>{});
    // The destructor disconnected from the process first, so its finished signal showed no box.
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    // The progress dialog was closed as well.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(HangingAnonymizer, EndingSignalsEndTheAnonymizerAndRemoveTheFolder) {
    // Each signal is raised in a forked viewer, so it kills only the child process.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        // Removed so Running waits for this round's pid, not the last one's.
        fs::remove(dir_.Path() / "pid");
        // The child sends the anonymizer's pid back through this pipe.
        int pids[2];
        ASSERT_EQ(::pipe(pids), 0);
        const std::string source = Source("case.vor");
        const pid_t viewer = ::fork();
        ASSERT_GE(viewer, 0);
        if (viewer == 0) {
            // The send as a viewer runs it, up to the signal; no event loop is needed for that.
            ::close(pids[0]);
            // While Running's WaitFor waits, it gives the child an event loop.
            SendJob::Start(source, StampOfPath(source), nullptr, prompt_, Setup());
            const pid_t anonymizer = Running();
            // Exit 3 if there is no pid to report; exit 4 is reached only if the signal did not
            // end the child.
            if (anonymizer <= 0 || ::write(pids[1], &anonymizer, sizeof anonymizer) < 0) {
                ::_exit(3);
            }
            ::raise(signal);
            ::_exit(4);
        }
        ::close(pids[1]);
        pid_t anonymizer = 0;
        // All bytes of the pid must arrive; fewer means the child ended before it could write
        // them.
        ASSERT_EQ(::read(pids[0], &anonymizer, sizeof anonymizer),
                  static_cast<ssize_t>(sizeof anonymizer));
        ::close(pids[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(viewer, &status, 0), viewer);
        // The viewer must die by the signal itself, not exit; an exit code would mean the child's
        // 3 or 4.
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit code " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), signal);
        // The viewer's death ended the anonymizer, and the send folder is gone as well.
        EXPECT_TRUE(Gone(anonymizer));
        EXPECT_EQ(TempEntries(), std::vector<std::string>{});
    }
}

}  // namespace
