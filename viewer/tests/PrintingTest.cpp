// Print (Ctrl+P) on a PDF file with a fake printout of three pages: what the file holds page
// by page, the page range, the job's title, the shared printer's choice, and failures that
// must leave nothing behind.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>

#include "anonymizer/tests/TempDir.h"
#include "platform/com/ErrorInfo.h"
#include "testing/EventLoopWait.h"
#include "testing/PdfTools.h"
#include "testing/ScriptedPrompt.h"
#include "testing/TempDir.h"
#include "testing/TestApplication.h"
#include "viewer/ViewerEnvironment.h"
#include "viewer/failures/FailureText.h"
#include "viewer/print/PrintCommand.h"
#include "viewer/print/PrintRun.h"
#include "viewer/print/SharedPrinter.h"
#include "viewer/tests/FakePrintoutPages.h"

namespace {

using vora::testing::PdfPageCount;
using vora::testing::PdfPageSize;
using vora::testing::RunPdfTool;

std::string PageText(const std::string& pdf, int n) {
    return RunPdfTool({"pdftotext", "-f", std::to_string(n), "-l", std::to_string(n), pdf, "-"});
}

std::string PdfTitle(const std::string& pdf) {
    std::smatch m;
    const std::string info = RunPdfTool({"pdfinfo", pdf});
    return std::regex_search(info, m, std::regex("(^|\n)Title: +([^\n]*)\n")) ? m[2].str() : "";
}

class Printing : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { vora::testing::EnsureTestApplication(); }
    void SetUp() override { ASSERT_TRUE(printer_.Ready()); }

    // Prints to `file` the pages from..to (0: all) and says whether it printed.
    bool PrintToFile(const std::string& file, int from = 0, int to = 0) {
        PrintSettings settings = printer_.Settings();
        settings.printer.clear();
        settings.outputFile = file;
        prompt_.ChooseNextPrint(PrintChoice{settings, from, to});
        return RunPrintCommand(pages_, printer_, prompt_, "Labour ward 3, bed 2",
                               ReadViewerEnvironment().spoolFolder);
    }

    vora::testing::TempDir dir_{"vora-print"};
    SharedPrinter printer_{PrinterList{}};
    ScriptedPrompt prompt_;
    FakePrintoutPages pages_;
};

TEST(SharedPrinterChoice, DefaultQueueElseFirstElseAPdfFile) {
    const struct {
        PrinterList list;
        const char* expected;
    } cases[] = {
        {{"ward", {"office", "ward"}}, "ward"},
        {{"", {"office", "ward"}}, "office"},
        {{"removed", {"office"}}, "office"},
        {{"", {}}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StartingPrinter(c.list), c.expected) << c.list.defaultPrinter;
    }
    vora::testing::EnsureTestApplication();
    SharedPrinter none{PrinterList{}};
    ASSERT_TRUE(none.Ready());
    EXPECT_TRUE(none.PrintsToFile());
    EXPECT_GT(none.Settings().paperWidthMm, 0);
}

// An event-log page portrait, then two chart pages landscape, in one document named after
// the recording; the file gets the usual permissions of a new file.
TEST_F(Printing, EveryPageInItsOrientationWithTheRecordingsTitle) {
    const mode_t old = ::umask(022);
    const std::string pdf = dir_.File("printout.pdf");
    // Nothing of a printout to a file goes to the temporary folder.
    const vora::testing::TempDir tmp("vora-tmp");
    const char* tmpBefore = std::getenv("TMPDIR");
    const std::string restore = tmpBefore ? tmpBefore : "";
    ::setenv("TMPDIR", tmp.Path().c_str(), 1);
    const bool printed = PrintToFile(pdf);
    restore.empty() ? ::unsetenv("TMPDIR") : ::setenv("TMPDIR", restore.c_str(), 1);
    ::umask(old);
    EXPECT_EQ(tmp.Entries(), std::vector<std::string>{});
    ASSERT_TRUE(printed) << ::testing::PrintToString(prompt_.Texts());

    ASSERT_EQ(prompt_.PrintRequests().size(), 1u);
    EXPECT_EQ(prompt_.PrintRequests()[0].lastPage, 3);
    EXPECT_EQ(pages_.resets, 1);
    // Counted on the shared printer for the dialog, then again on the chosen device.
    EXPECT_EQ(pages_.countDpi.size(), 2u);
    EXPECT_EQ(pages_.printed, (std::vector<LONG>{0, 1, 2}));

    ASSERT_EQ(PdfPageCount(pdf), 3);
    const QSizeF first = PdfPageSize(pdf, 1);
    EXPECT_LT(first.width(), first.height());
    for (int n : {2, 3}) {
        const QSizeF size = PdfPageSize(pdf, n);
        EXPECT_GT(size.width(), size.height()) << "page " << n;
    }
    for (int n = 1; n <= 3; ++n) {
        const std::string text = PageText(pdf, n);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(text.find("P" + std::to_string(k)) != std::string::npos, k == n - 1)
                << "page " << n << ": " << text;
        }
    }
    EXPECT_EQ(PdfTitle(pdf), "Labour ward 3, bed 2");
    struct stat st {};
    ASSERT_EQ(::stat(pdf.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    EXPECT_EQ(dir_.Entries(), std::vector<std::string>{"printout.pdf"});
    EXPECT_TRUE(prompt_.Shown().empty());
}

TEST_F(Printing, APageRangePrintsOnlyThosePagesClampedToThePrintout) {
    const std::string pdf = dir_.File("range.pdf");
    ASSERT_TRUE(PrintToFile(pdf, 2, 2));
    ASSERT_EQ(PdfPageCount(pdf), 1);
    EXPECT_GT(PdfPageSize(pdf, 1).width(), PdfPageSize(pdf, 1).height());
    const std::string text = PageText(pdf, 1);
    EXPECT_NE(text.find("P1"), std::string::npos);
    EXPECT_EQ(text.find("P0"), std::string::npos);
    EXPECT_EQ(text.find("P2"), std::string::npos);

    // The printout has fewer pages on the chosen device than the dialog offered.
    const struct {
        int from, to;
        LONG first, last;
    } cases[] = {{0, 0, 0, 2}, {2, 2, 1, 1}, {2, 9, 1, 2}, {7, 9, 2, 2}, {3, 1, 2, 2}};
    for (const auto& c : cases) {
        LONG first = -1, last = -1;
        ASSERT_TRUE(ClampPageRange(PrintChoice{{}, c.from, c.to}, 3, &first, &last));
        EXPECT_EQ(first, c.first) << c.from << "-" << c.to;
        EXPECT_EQ(last, c.last) << c.from << "-" << c.to;
    }
    LONG first = 0, last = 0;
    EXPECT_FALSE(ClampPageRange(PrintChoice{}, 0, &first, &last));
}

// A page that does not finish aborts the document: the box says so with the failure's
// text, and an earlier file of that name stays as it was, with nothing beside it.
TEST_F(Printing, AFailingPageShowsTheErrorAndLeavesTheOlderFile) {
    const std::string pdf = dir_.Write("printout.pdf", "the earlier printout");
    pages_.failingPage = 1;
    EXPECT_FALSE(PrintToFile(pdf));
    ASSERT_EQ(prompt_.Shown().size(), 1u);
    const PromptMessage box = prompt_.Shown()[0];
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.icon, PromptIcon::kError);
    EXPECT_NE(box.text.find("Page 2"), std::string::npos) << box.text;
    // The failure in the system's words, however the viewer words an HRESULT.
    EXPECT_NE(box.text.find(FailureText(E_FAIL)), std::string::npos) << box.text;
    EXPECT_EQ(pages_.printed, (std::vector<LONG>{0, 1}));
    EXPECT_EQ(dir_.Read("printout.pdf"), "the earlier printout");
    EXPECT_EQ(dir_.Entries(), std::vector<std::string>{"printout.pdf"});
}

// An earlier, unrelated failure's text never shows in the box of a printout that fails
// without a text of its own, whether it fails laying out or on a page.
TEST_F(Printing, TheBoxNeverShowsAnEarlierFailure) {
    const struct {
        HRESULT count;
        LONG failingPage;
    } cases[] = {{E_FAIL, -1}, {S_OK, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failingPage);
        prompt_.Clear();
        pages_.countResult = c.count;
        pages_.failingPage = c.failingPage;
        SetErrorInfo(0,
                     CreateErrorInfo("The class {1234} is not registered.", "Earlier", {}).Get());
        EXPECT_FALSE(PrintToFile(dir_.File("printout.pdf")));
        ASSERT_EQ(prompt_.Shown().size(), 1u);
        EXPECT_EQ(prompt_.Shown()[0].text.find("not registered"), std::string::npos)
            << prompt_.Shown()[0].text;
        EXPECT_NE(prompt_.Shown()[0].text.find(SystemMessageText(E_FAIL)), std::string::npos)
            << prompt_.Shown()[0].text;
    }
}

// A disk that fills up while the printout is written: the box gives the system's reason and
// no file is left beside the older printout, which stays as it was. A small tmpfs where one
// can be mounted (in a mount namespace of this thread, so nobody else sees it), and a
// file-size limit, stand in for the full disk.
TEST_F(Printing, AFullDiskKeepsTheOlderPrintoutAndSaysWhy) {
    const std::string pdf = dir_.Write("printout.pdf", "the earlier printout");
    bool printed = true;
    {
        const FileSizeLimit limit(4096);
        printed = PrintToFile(pdf);
    }
    EXPECT_FALSE(printed);
    ASSERT_EQ(prompt_.Shown().size(), 1u);
    EXPECT_NE(prompt_.Shown()[0].text.find("File too large"), std::string::npos)
        << prompt_.Shown()[0].text;
    EXPECT_EQ(dir_.Read("printout.pdf"), "the earlier printout");
    EXPECT_EQ(dir_.Entries(), std::vector<std::string>{"printout.pdf"});

    const std::string disk = dir_.File("disk");
    std::filesystem::create_directory(disk);
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("none", disk.c_str(), "tmpfs", 0, "size=8k") != 0) {
        GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
    }
    // One page of the disk holds the older printout; the new one needs more than is left.
    dir_.Write("disk/printout.pdf", "the earlier printout");
    prompt_.Clear();
    EXPECT_FALSE(PrintToFile(disk + "/printout.pdf"));
    ASSERT_EQ(prompt_.Shown().size(), 1u);
    EXPECT_NE(prompt_.Shown()[0].text.find("No space left on device"), std::string::npos)
        << prompt_.Shown()[0].text;
    EXPECT_EQ(dir_.Read("disk/printout.pdf"), "the earlier printout");
    EXPECT_EQ(dir_.Entries("disk"), std::vector<std::string>{"printout.pdf"});
    ::umount(disk.c_str());
}

// A printout for a queue that passes the file-size limit in its private folder: the text
// names the printout and the reason, the folder goes, and nothing reaches the print command.
TEST_F(Printing, APrintoutForAQueuePastTheFileSizeLimitSaysWhyAndLeavesNothing) {
    const vora::testing::TempDir tmp("vora-tmp");
    const char* tmpBefore = std::getenv("TMPDIR");
    const std::string restore = tmpBefore ? tmpBefore : "";
    ::setenv("TMPDIR", tmp.Path().c_str(), 1);
    PrintSettings settings = printer_.Settings();
    settings.printer = "vora-ward";
    std::string error;
    {
        const FileSizeLimit limit(4096);
        error = RunPrintJob(pages_, PrintChoice{settings, 0, 0}, "Bed 4",
                            ReadViewerEnvironment().spoolFolder);
    }
    restore.empty() ? ::unsetenv("TMPDIR") : ::setenv("TMPDIR", restore.c_str(), 1);
    EXPECT_TRUE(std::regex_match(
        error, std::regex("The printout cannot be written to \"" + tmp.Path().string() +
                          "/voraviewer-[^/]+/printout\\.pdf\"\\.\n"
                          "File too large")))
        << error;
    EXPECT_EQ(tmp.Entries(), std::vector<std::string>{});
}

// A printout for a queue waits in a private folder while the print command takes it; when a
// signal ends the program at once meanwhile (where nothing waits for the command, or a second
// signal while the viewer's end waits), the command is ended and folder and printout go with
// it. A print command of our own sends the signal and waits for the end.
TEST_F(Printing, ThePrintoutForAQueueGoesWhenTheViewerIsEnded) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs this test again: both name the folders after the parent.
    const pid_t parent = ::testing::internal::InDeathTestChild() ? ::getppid() : ::getpid();
    const std::filesystem::path base =
        std::filesystem::temp_directory_path() / ("vora-spool-" + std::to_string(parent));
    const std::filesystem::path tmp = base / "tmp", bin = base / "bin";
    if (!::testing::internal::InDeathTestChild()) {
        std::filesystem::create_directories(tmp);
        std::filesystem::create_directories(bin);
        std::ofstream(bin / "lp")
            << ("#!/bin/sh\n"
                "ls \"$TMPDIR\"/voraviewer-*/printout.pdf || exit 9\n"
                "kill -TERM $PPID\n"
                "# until the viewer has ended (a zombie has ended too)\n"
                "while s=$(sed 's/.*) //' /proc/$PPID/stat 2>/dev/null) && "
                "[ \"${s%% *}\" != Z ]; do sleep 0.05; done\n");
        std::filesystem::permissions(bin / "lp", std::filesystem::perms::owner_all);
    }
    EXPECT_EXIT(
        {
            ::setenv("TMPDIR", tmp.c_str(), 1);
            ::setenv("PATH", (bin.string() + ":" + std::getenv("PATH")).c_str(), 1);
            PrintSettings settings = printer_.Settings();
            settings.printer = "vora-ward";
            RunPrintJob(pages_, PrintChoice{settings, 0, 0}, "Bed 4",
                        ReadViewerEnvironment().spoolFolder);
            // The command runs beside the interface thread, which goes on meanwhile.
            vora::testing::RunEventsUntil([] { return false; });
            std::_Exit(5);
        },
        ::testing::KilledBySignal(SIGTERM), "");
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(tmp)) {
        left.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(left, std::vector<std::string>{});
    std::filesystem::remove_all(base);
}

TEST_F(Printing, AFileThatCannotBeWrittenShowsTheSystemsReason) {
    EXPECT_FALSE(PrintToFile(dir_.File("no such folder/printout.pdf")));
    ASSERT_EQ(prompt_.Shown().size(), 1u);
    EXPECT_NE(prompt_.Shown()[0].text.find("No such file or directory"), std::string::npos)
        << prompt_.Shown()[0].text;
    EXPECT_TRUE(pages_.printed.empty());

    // A folder where the file should go is left alone.
    std::filesystem::create_directory(dir_.File("taken.pdf"));
    prompt_.Clear();
    EXPECT_FALSE(PrintToFile(dir_.File("taken.pdf")));
    ASSERT_EQ(prompt_.Shown().size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(dir_.File("taken.pdf")));
    EXPECT_EQ(dir_.Entries(), std::vector<std::string>{"taken.pdf"});
}

// A file name is bytes: the printout goes under exactly the bytes chosen, whether or not
// they are valid UTF-8, in a folder whose name is not either.
TEST_F(Printing, TheFileIsWrittenUnderTheBytesOfItsName) {
    const std::string folder = "caf\xE9";
    ASSERT_TRUE(std::filesystem::create_directory(dir_.File(folder)));
    const std::string names[] = {"Example, Anna.pdf", "printout\xE9", "cut \xE2\x82.pdf",
                                 folder + "/printout.pdf"};
    for (const std::string& name : names) {
        ASSERT_TRUE(PrintToFile(dir_.File(name))) << ::testing::PrintToString(prompt_.Texts());
        EXPECT_EQ(dir_.Read(name).substr(0, 5), "%PDF-") << name;
    }
    std::vector<std::string> entries = dir_.Entries();
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"Example, Anna.pdf", folder, "cut \xE2\x82.pdf",
                                                 "printout\xE9"}));
    EXPECT_EQ(dir_.Entries(folder), std::vector<std::string>{"printout.pdf"});
}

// Cancel leaves the shared printer as it was; a confirmed choice becomes everyone's printer.
TEST_F(Printing, CancelKeepsThePrinterAndAChoiceBecomesTheSharedPrinter) {
    const PrintSettings before = printer_.Settings();
    EXPECT_FALSE(
        RunPrintCommand(pages_, printer_, prompt_, "title", ReadViewerEnvironment().spoolFolder));
    EXPECT_EQ(printer_.Settings(), before);
    EXPECT_TRUE(pages_.printed.empty());
    EXPECT_TRUE(prompt_.Shown().empty());

    PrintSettings chosen = before;
    chosen.outputFile = dir_.File("chosen.pdf");
    chosen.paperName = "Letter";
    chosen.paperWidthMm = 215.9;
    chosen.paperHeightMm = 279.4;
    prompt_.ChooseNextPrint(PrintChoice{chosen, 0, 0});
    ASSERT_TRUE(
        RunPrintCommand(pages_, printer_, prompt_, "title", ReadViewerEnvironment().spoolFolder));
    EXPECT_EQ(printer_.Settings(), chosen);
    EXPECT_EQ(printer_.Printer().pageLayout().pageSize().id(), QPageSize::Letter);
    // The next dialog starts from that choice.
    EXPECT_FALSE(
        RunPrintCommand(pages_, printer_, prompt_, "title", ReadViewerEnvironment().spoolFolder));
    ASSERT_EQ(prompt_.PrintRequests().size(), 3u);
    EXPECT_EQ(prompt_.PrintRequests()[2].settings, chosen);
    // Letter paper, portrait: 8.5 by 11 inches.
    EXPECT_NEAR(PdfPageSize(chosen.outputFile, 1).width(), 612, 1);
}

TEST(JobTitle, TheRecordingsTitleElseItsFileName) {
    EXPECT_EQ(JobTitle("Bed 4", "/data/rec/2024-01-01.vor"), "Bed 4");
    EXPECT_EQ(JobTitle("", "/data/rec/2024-01-01.vor"), "2024-01-01.vor");
    EXPECT_EQ(JobTitle("Bed\n4\xE2\x80\xAE", "/data/rec/x.vor"), "Bed\\n4\\u202E");
    EXPECT_EQ(JobTitle("", "/data/rec/caf\xE9.vor"), "caf\\xE9.vor");
}

}  // namespace
