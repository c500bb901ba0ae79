// Send from the recording window: the file its composite view shows goes through the real
// anonymizer beside the program to a stub mail client first in PATH.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <cstdlib>
#include <filesystem>

#include "testing/EventLoopWait.h"
#include "testing/RecordingFileBuilder.h"
#include "testing/ScopedEnvironment.h"
#include "testing/ScriptedPrompt.h"
#include "testing/TempDir.h"
#include "testing/TestApplication.h"
#include "viewer/ViewerEnvironment.h"
#include "viewer/commands/CommandTable.h"
#include "viewer/commands/FrameActions.h"
#include "viewer/frame/MainFrame.h"
#include "viewer/print/SharedPrinter.h"
#include "viewer/recording/CVorFrame.h"
#include "viewer/send/SendJob.h"
#include "viewer/tests/FakeDisplay.h"

namespace {

namespace fs = std::filesystem;
using vora::testing::ReadFileText;
using vora::testing::TempDir;

// Runs the event loop until no Send is left running; false when one still runs after 60 s.
bool WaitForSends() {
    return vora::testing::RunEventsUntil([] { return SendJob::Running() == 0; });
}

// Each test gets its own folder holding a bin folder with a stub xdg-email placed first in PATH,
// and a tmp folder used as TMPDIR, so the mail arguments and the anonymized copy both land where
// the test can read them.
class SendCommand : public ::testing::Test {
  protected:
    // Runs once before any fixture is built, so a Qt application exists by the time the QWidget
    // member owner_ is constructed.
    static void SetUpTestSuite() { vora::testing::EnsureTestApplication(); }
    void SetUp() override {
        fs::create_directory(dir_.Path() / "bin");
        fs::create_directory(dir_.Path() / "tmp");
        // printf repeats its format for each argument, so the stub writes every argument the
        // viewer passes on its own line into the file mail, for example "--subject", "Emailing:
        // case_1.VOF", "--attach", then the attachment path.
        dir_.Write("bin/xdg-email",
                   "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + dir_.File("mail") + "'\n");
        // Without the execute bit the shell would not run the stub, and the PATH lookup would go
        // on to any other xdg-email.
        fs::permissions(dir_.Path() / "bin/xdg-email", fs::perms::owner_all);
        env_.Set("PATH", dir_.File("bin") + ":" + std::getenv("PATH"));
        // The anonymized copy is made under TMPDIR, so it lands in this test's tmp folder, where
        // the tests check its place or that nothing was left.
        env_.Set("TMPDIR", dir_.File("tmp"));
    }

    TempDir dir_{"vora-send-command"};
    vora::testing::ScopedEnvironment env_;
    ScriptedPrompt prompt_;
    QWidget owner_;
    // The callback ignores the id it is given.
    FrameActions actions_{&owner_, [](int) {}};
    SharedPrinter printer_{PrinterList{}};
    vora::testing::FakeDisplay display_;
};

TEST_F(SendCommand, MailsTheShownRecordingWithoutThePatientsName) {
    using vora::format::RecordId;
    vora::testing::RecordingFileBuilder recording;
    // The patient name record sits between two UA records; SECRETNAME is the text that must not
    // reach the mailed copy.
    recording.UA(1).PatientText(RecordId::PatientDataName, "SECRETNAME").UA(2);
    // The space in the name is kept here; the subject below expects case_1.VOF, with the space
    // turned into an underscore and the extension changed.
    const std::string source = dir_.Write("case 1.vor", recording.Bytes());

    const auto window = CVorFrame::Create(
        {prompt_, actions_, printer_, ReadViewerEnvironment().spoolFolder, display_.Factories()});
    ASSERT_TRUE(window && window->Load(source));
    // Disabling first means the enabled check below proves that focusing the view enabled Send,
    // rather than some state left from loading.
    actions_.DisableRecordingCommands();
    window->View().OnFocus();
    EXPECT_TRUE(actions_.Action(command::kSend)->isEnabled());

    window->View().OnCommand(command::kSend);
    ASSERT_TRUE(WaitForSends());
    EXPECT_EQ(prompt_.Texts(), std::vector<std::string>{});
    const std::string mail = ReadFileText(dir_.File("mail"));
    const std::string attach = "--attach\n";
    ASSERT_NE(mail.find(attach), std::string::npos) << mail;
    // Offset 0: the subject must be the first argument the stub received.
    EXPECT_EQ(mail.find("--subject\nEmailing: case_1.VOF\n"), 0u) << mail;
    // Takes everything after "--attach\n" except the final newline that printf wrote, so the
    // attachment must be the last argument; for a mail ending "--attach\n/t/tmp/x/case_1.VOF\n"
    // this yields /t/tmp/x/case_1.VOF.
    const std::string copy = mail.substr(mail.find(attach) + attach.size(),
                                         mail.size() - mail.find(attach) - attach.size() - 1);
    // The copy lies in a folder one level below tmp, not directly in tmp.
    EXPECT_EQ(fs::path(copy).parent_path().parent_path(), dir_.Path() / "tmp");
    const std::string anonymized = ReadFileText(copy);
    EXPECT_FALSE(anonymized.empty());
    EXPECT_EQ(anonymized.find("SECRETNAME"), std::string::npos);
}

TEST_F(SendCommand, ARecordingReplacedOnDiskAfterItWasOpenedIsNotMailed) {
    using vora::format::RecordId;
    vora::testing::RecordingFileBuilder first;
    first.UA(1).PatientText(RecordId::PatientDataName, "FIRSTCASE").UA(2);
    const std::string source = dir_.Write("case.vor", first.Bytes());
    const auto window = CVorFrame::Create(
        {prompt_, actions_, printer_, ReadViewerEnvironment().spoolFolder, display_.Factories()});
    ASSERT_TRUE(window && window->Load(source));

    vora::testing::RecordingFileBuilder second;
    second.UA(1).PatientText(RecordId::PatientDataName, "SECONDCASE").UA(3);
    // The second recording is written aside and renamed over the loaded path, so the path stays
    // the same while its content is no longer what the window shows.
    fs::rename(dir_.Write("other.vor", second.Bytes()), source);
    window->View().OnCommand(command::kSend);
    ASSERT_TRUE(WaitForSends());
    EXPECT_EQ(prompt_.Texts(), std::vector<std::string>{kSourceChangedText});
    EXPECT_FALSE(fs::exists(dir_.File("mail")));
    // An empty tmp folder shows that no anonymized copy was left behind by the refused send.
    EXPECT_EQ(dir_.Entries("tmp"), std::vector<std::string>{});
}

// The refusal's advice, followed through the frame's own commands, gets the file sent.
TEST_F(SendCommand, ClosingTheRecordingAndOpeningItsChangedFileAgainSendsIt) {
    using vora::format::RecordId;
    vora::testing::RecordingFileBuilder first;
    first.UA(1).PatientText(RecordId::PatientDataName, "FIRSTCASE").UA(2);
    const std::string source = dir_.Write("case.vor", first.Bytes());
    // The real factory and MainFrame are used so that Close and Open go through the frame's own
    // commands, as the refusal advises.
    CVorFrameFactory windows(prompt_, ReadViewerEnvironment().spoolFolder, display_.Factories());
    MainFrame frame(prompt_, windows);
    frame.show();
    frame.OpenFile(source);
    ASSERT_EQ(frame.Area()->subWindowList().size(), 1);

    vora::testing::RecordingFileBuilder second;
    second.UA(1).PatientText(RecordId::PatientDataName, "SECONDCASE").UA(3);
    fs::rename(dir_.Write("other.vor", second.Bytes()), source);
    frame.OnCommand(command::kSend);
    ASSERT_TRUE(WaitForSends());
    // The whole refusal, in its own words: the advice followed below is what it says.
    ASSERT_EQ(prompt_.Texts(),
              std::vector<std::string>{
                  "The file of this recording was changed, replaced or removed after it was "
                  "opened: it is no longer the recording on the screen. Nothing was sent; close "
                  "this recording and open the file again to send it."});
    EXPECT_FALSE(fs::exists(dir_.File("mail")));

    prompt_.Clear();
    frame.OnCommand(command::kClose);
    // Delivers pending deferred deletions now; without this, the closed subwindow could still be
    // listed when the count below is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(frame.Area()->subWindowList().size(), 0);
    // Reopening reads the file now on disk, the SECONDCASE recording, so the view and the file
    // agree again.
    frame.OpenFile(source);
    ASSERT_EQ(frame.Area()->subWindowList().size(), 1);
    frame.OnCommand(command::kSend);
    ASSERT_TRUE(WaitForSends());
    EXPECT_EQ(prompt_.Texts(), std::vector<std::string>{});
    const std::string mail = ReadFileText(dir_.File("mail"));
    EXPECT_EQ(mail.find("--subject\nEmailing: case.VOF\n"), 0u) << mail;
}

TEST_F(SendCommand, APathTheViewCannotGiveIsShownAndNothingRuns) {
    const auto window = CVorFrame::Create(
        {prompt_, actions_, printer_, ReadViewerEnvironment().spoolFolder, display_.Factories()});
    // a.vor was never written, yet the load succeeds on the fake display; only the path failure
    // set below matters here.
    ASSERT_TRUE(window && window->Load(dir_.File("a.vor")));
    // The fake display fails the call named here with this description, and the Send command shows
    // that description as its whole prompt text.
    display_.faults->failing = "view get_Path";
    display_.faults->description = "No path.";
    window->View().OnCommand(command::kSend);
    // Checked without waiting: the failure is caught before any send job starts.
    EXPECT_EQ(SendJob::Running(), 0);
    EXPECT_EQ(prompt_.Texts(), std::vector<std::string>{"No path."});
    EXPECT_EQ(dir_.Entries("tmp"), std::vector<std::string>{});
}

}  // namespace
