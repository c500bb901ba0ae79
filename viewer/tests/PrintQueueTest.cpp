// Printing on a real print queue: the private scheduler's PDF queue is the desktop's
// default, so the shared printer starts on it, and a printout handed to it arrives whole,
// page by page in its orientation.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/ui-qt/PrintSystem.h"
#include "testing/EventLoopWait.h"
#include "testing/PdfTools.h"
#include "testing/ScriptedPrompt.h"
#include "testing/TestApplication.h"
#include "viewer/ViewerEnvironment.h"
#include "viewer/print/PrintCommand.h"
#include "viewer/print/PrintPreview.h"
#include "viewer/print/QueueHandOver.h"
#include "viewer/print/SharedPrinter.h"
#include "viewer/tests/FakePrintoutPages.h"
#include "viewer/tests/PrivatePrintQueue.h"

namespace {

using vora::testing::PdfPageCount;
using vora::testing::PdfPageSize;
using vora::testing::RunPdfTool;

class PrintQueue : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const std::string why = queue_.Start(); !why.empty()) {
            GTEST_SKIP() << "the private print scheduler cannot start: " << why;
        }
        vora::testing::EnsureTestApplication();
        printer_ = std::make_unique<SharedPrinter>();
        ASSERT_TRUE(printer_->Ready());
    }

    // Print on `printer` with the spool folder the viewer's start would hand it; true when
    // the queue took the job.
    bool Print(SharedPrinter& printer) {
        const bool started =
            RunPrintCommand(pages_, printer, prompt_, "Bed 4", ReadViewerEnvironment().spoolFolder);
        EXPECT_TRUE(vora::testing::RunEventsUntil([] { return QueueHandOver::Running() == 0; }));
        return started && prompt_.Shown().empty();
    }

    PrivatePrintQueue queue_;
    std::unique_ptr<SharedPrinter> printer_;
    ScriptedPrompt prompt_;
    FakePrintoutPages pages_;
};

TEST_F(PrintQueue, APrintoutArrivesWholeOnTheDefaultQueue) {
    ASSERT_EQ(printer_->Settings().printer, PrivatePrintQueue::kQueue);
    prompt_.ChooseNextPrint(PrintChoice{printer_->Settings(), 0, 0});
    ASSERT_TRUE(Print(*printer_)) << prompt_.Texts()[0];
    const std::string pdf = queue_.WaitForJob();
    ASSERT_FALSE(pdf.empty()) << queue_.Log();

    ASSERT_EQ(PdfPageCount(pdf), 3);
    for (int n = 1; n <= 3; ++n) {
        const QSizeF size = PdfPageSize(pdf, n);
        EXPECT_EQ(size.width() < size.height(), n == 1) << "page " << n;
        const std::string text =
            RunPdfTool({"pdftotext", "-f", std::to_string(n), "-l", std::to_string(n), pdf, "-"});
        EXPECT_NE(text.find("P" + std::to_string(n - 1)), std::string::npos) << text;
    }
    EXPECT_NE(RunPdfTool({"pdfinfo", pdf}).find("Bed 4"), std::string::npos);
}

// A queue that refuses the job is told in the error box with the print system's words.
TEST_F(PrintQueue, ARefusedJobShowsTheQueuesReason) {
    PrintSettings gone = printer_->Settings();
    gone.printer = "no-such-queue";
    prompt_.ChooseNextPrint(PrintChoice{gone, 0, 0});
    EXPECT_FALSE(Print(*printer_));
    ASSERT_EQ(prompt_.Shown().size(), 1u);
    const std::string text = prompt_.Shown()[0].text;
    EXPECT_NE(text.find("no-such-queue"), std::string::npos) << text;
    EXPECT_NE(text.find("does not exist"), std::string::npos) << text;
}

// A scheduler that takes connections and never answers freezes nothing: deciding the
// printer, the preview and a new choice in the Print dialog each give up after the print
// system's patience with a box that says so, and printing works again once it answers.
TEST_F(PrintQueue, AStoppedSchedulerGivesAClearMessageInsteadOfAFreeze) {
    struct Patience {
        explicit Patience(int seconds) { print_system::SetPatience(std::chrono::seconds(seconds)); }
        ~Patience() { print_system::SetPatience(std::chrono::seconds(10)); }
    };
    std::optional<Patience> patience(std::in_place, 2);
    ASSERT_TRUE(queue_.Pause());
    SharedPrinter undecided;
    EXPECT_FALSE(Print(undecided));
    PrintPreview preview(pages_, undecided, prompt_, [](int) {});
    EXPECT_FALSE(preview.Start());
    prompt_.ChooseNextPrint(PrintChoice{printer_->Settings(), 0, 0});
    EXPECT_FALSE(Print(*printer_));
    EXPECT_EQ(prompt_.Texts(), std::vector<std::string>(3, print_system::kNoAnswer));
    EXPECT_TRUE(pages_.printed.empty());

    queue_.Resume();
    patience.emplace(60);
    prompt_.Clear();
    prompt_.ChooseNextPrint(PrintChoice{printer_->Settings(), 0, 0});
    ASSERT_TRUE(Print(undecided)) << prompt_.Texts()[0];
    EXPECT_FALSE(queue_.WaitForJob().empty()) << queue_.Log();
}

}  // namespace
