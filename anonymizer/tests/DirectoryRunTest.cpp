/*
 * Tests RunAnonJob on whole folders and AnonymizeToNamedFile on one file. RunAnonJob takes the
 * source folder, the destination folder and the two kind flags. It reports progress through the
 * AnonJob, asks questions through the prompt, and returns an AnonRunEnd whose completed and
 * failure tell how the run ended. The fixture's recordings run as 1.vor, 2.vor, 3.vof, so the
 * damaged file is always second. Each test checks which copies exist, the progress text and the
 * boxes shown.
 */
#include <gtest/gtest.h>

#include "anonymizer/AnonRun.h"
#include "anonymizer/AnonymizeFile.h"
#include "anonymizer/DirectoryAnonymizer.h"
#include "anonymizer/tests/TempDir.h"
#include "testing/RecordingCatalogue.h"
#include "testing/ScriptedPrompt.h"

using vora::testing::CaseRecording;

namespace {

using Names = std::vector<std::string>;

// A source folder with three recordings, the second with a header cut short, and an
// empty destination folder.
class DirectoryRun : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directory(root_.Path() / "src");
        std::filesystem::create_directory(root_.Path() / "dst");
        CaseRecording("one").WriteFile(Source("1.vor"));
        CaseRecording("two").Truncate(20).WriteFile(Source("2.vor"));
        CaseRecording("three").WriteFile(Source("3.vof"));
    }
    std::string Source(const std::string& name) const { return root_.File("src/" + name); }
    std::string Destination() const { return root_.File("dst") + "/"; }
    Names Outputs() const { return root_.Entries("dst"); }
    AnonRunEnd Run() {
        // Both folder paths end in "/" and both kinds are chosen.
        return RunAnonJob({root_.File("src") + "/", Destination(), true, true}, job_, prompt_);
    }

    TempDir root_;
    AnonJob job_;
    ScriptedPrompt prompt_;
};

// The text stays empty here and is filled in per test, because it names the damaged file's path.
const PromptMessage kHeaderQuestion{"", "File Header Error (UNEXPECTED_EOF)", PromptButtons::kYesNo,
                                    PromptIcon::kQuestion};

TEST_F(DirectoryRun, ADamagedFileAnsweredNoIsCountedAndTheRunGoesOn) {
    prompt_.Answer(PromptAnswer::kNo);
    // Answering No skips 2.vor, yet progress still counts it: "3/3" counts files handled, not
    // copies made.
    EXPECT_TRUE(Run().completed);
    EXPECT_EQ(Outputs(), (Names{"ONE_200307_00A0F4123456.VOR", "THREE_200307_00A0F4123456.VOF"}));
    EXPECT_EQ(job_.Progress().progressText, "3/3 file(s) anonymized");
    EXPECT_EQ(job_.Progress().currentFile, "3.vof");
    ASSERT_EQ(prompt_.Shown().size(), 1u);
    PromptMessage question = kHeaderQuestion;
    question.text = "Error while processing the following file:\n\n" + Source("2.vor") +
                    "\n\nDo you want to abort the anonymizing process?";
    EXPECT_EQ(prompt_.Shown()[0], question);
    // The copy holds no patient name.
    const std::string copy = root_.Read("dst/ONE_200307_00A0F4123456.VOR");
    EXPECT_EQ(copy.find("SECRET NAME"), std::string::npos);
}

TEST_F(DirectoryRun, ADamagedFileAnsweredYesStopsTheRunAfterIt) {
    prompt_.Answer(PromptAnswer::kYes);
    const AnonRunEnd end = Run();
    // Yes ends the run after the second file. The failure joins the caption and the path, 3.vof is
    // never opened, and progress stays at 2/3.
    EXPECT_FALSE(end.completed);
    EXPECT_EQ(end.failure,
              "File Header Error (UNEXPECTED_EOF): Error while processing the "
              "following file: " +
                  Source("2.vor"));
    EXPECT_EQ(Outputs(), (Names{"ONE_200307_00A0F4123456.VOR"}));
    EXPECT_EQ(job_.Progress().progressText, "2/3 file(s) anonymized");
    EXPECT_EQ(job_.Progress().currentFile, "2.vor");
}

// Writing is not the input's fault: nothing to ask, the run stops and says at which output
// file and why.
TEST_F(DirectoryRun, AnOutputThatCannotBeWrittenStopsTheRunWithoutAQuestion) {
    const std::string copy = Destination() + "ONE_200307_00A0F4123456.VOR";
    AnonRunEnd end;
    {
        // With 40 bytes allowed, the first copy cannot be written. The run stops without a
        // question because the input is not at fault, and no partial copy remains.
        const FileSizeLimit diskFull(40);
        end = Run();
    }
    EXPECT_FALSE(end.completed);
    EXPECT_EQ(end.failure, "Cannot write the output file: " + copy + "\nFile too large");
    EXPECT_EQ(job_.Progress().progressText, "1/3 file(s) anonymized");
    EXPECT_TRUE(prompt_.Shown().empty());
    EXPECT_EQ(Outputs(), Names{});

    // With the destination folder gone, the failure comes earlier, when the output is created, and
    // it carries the system's reason.
    std::filesystem::remove(root_.Path() / "dst");
    EXPECT_EQ(Run().failure,
              "Cannot create the output file: " + copy + "\nNo such file or directory");
}

TEST_F(DirectoryRun, NoMatchingFilesIsANoticeNotAFailure) {
    // With both flags false no file matches. The run still counts as completed, shows an
    // information notice and leaves the progress text empty.
    EXPECT_TRUE(RunAnonJob({root_.File("src") + "/", Destination(), false, false}, job_, prompt_)
                    .completed);
    EXPECT_EQ(prompt_.Shown(),
              (std::vector<PromptMessage>{{"No files were found!", "Attention", PromptButtons::kOk,
                                           PromptIcon::kInformation}}));
    EXPECT_EQ(job_.Progress().progressText, "");
}

TEST_F(DirectoryRun, TwoInputsWithOneOutputNameNeverOverwriteEachOther) {
    std::filesystem::remove(Source("2.vor"));
    // 4.vor has another UA record but the same case name, so its output name equals 1.vor's copy.
    // It is refused with a DUPLICATE_OUTPUT_NAME question that names 4.vor.
    CaseRecording("one").UA(99).WriteFile(Source("4.vor"));  // same name as 1.vor's copy
    prompt_.Answer(PromptAnswer::kNo);
    EXPECT_TRUE(Run().completed);
    EXPECT_EQ(Outputs(), (Names{"ONE_200307_00A0F4123456.VOR", "THREE_200307_00A0F4123456.VOF"}));
    ASSERT_EQ(prompt_.Shown().size(), 1u);
    EXPECT_EQ(prompt_.Shown()[0].caption, "File Error (DUPLICATE_OUTPUT_NAME)");
    EXPECT_NE(prompt_.Shown()[0].text.find(Source("4.vor")), std::string::npos);
    // The first copy is the one kept.
    const std::string first = root_.Read("dst/ONE_200307_00A0F4123456.VOR");
    TempDir check;
    // Anonymizing 1.vor again into an empty folder and comparing the bytes shows that the kept
    // copy came from 1.vor.
    DirectoryAnonymizer again(check.Path().string(), prompt_);
    ASSERT_TRUE(again.Anonymize(Source("1.vor")));
    EXPECT_EQ(check.Read("ONE_200307_00A0F4123456.VOR"), first);
}

TEST_F(DirectoryRun, AStopDuringAFileLeavesNoTemporaryFile) {
    std::stop_source stop;
    // The name callback runs after the header is read. Requesting the stop there lets the output
    // be created and then abandoned before any record, so kStopped leaves no file.
    const AnonymizeOutcome outcome = AnonymizeToNamedFile(
        Source("1.vor"),
        [&](const PullFileHeader&) {
            stop.request_stop();  // after the output was created, before the records
            return std::optional<std::string>(Destination() + "out.vor");
        },
        stop.get_token());
    EXPECT_EQ(outcome.status, AnonymizeOutcome::kStopped);
    EXPECT_EQ(Outputs(), Names{});

    // Between files: the run ends before the next file is touched.
    EXPECT_FALSE(RunAnonJob({root_.File("src") + "/", Destination(), true, true}, job_, prompt_,
                            stop.get_token())
                     .completed);
    EXPECT_EQ(Outputs(), Names{});
    EXPECT_EQ(job_.Progress().progressText, "0/3 file(s) anonymized");
}

}  // namespace
