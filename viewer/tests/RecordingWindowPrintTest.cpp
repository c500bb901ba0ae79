// Printing and the print preview of the real recording window, with the display module and
// the load modules of a private registry, on the demo recording: the preview in place of
// the view, its pages against the printed ones, and the whole printout on a print queue.
// The pictures are kept in the test artefacts for a person to look at.
#include <gtest/gtest.h>

#include <QAction>
#include <QElapsedTimer>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <vector>

#include "testing/EventLoopWait.h"
#include "testing/PdfTools.h"
#include "testing/ScriptedPrompt.h"
#include "testing/TempDir.h"
#include "testing/TestApplication.h"
#include "testing/vora-dump/tests/PipelineModules.h"
#include "viewer/ViewerEnvironment.h"
#include "viewer/commands/CommandTable.h"
#include "viewer/frame/MainFrame.h"
#include "viewer/print/PrintPreview.h"
#include "viewer/print/PrintRun.h"
#include "viewer/print/QueueHandOver.h"
#include "viewer/recording/CVorFrame.h"
#include "viewer/tests/HangingPrintCommand.h"
#include "viewer/tests/PageRaster.h"
#include "viewer/tests/PrivatePrintQueue.h"

namespace {

constexpr char kDemo[] = VORA_SAMPLES_DIR "/demo.vor";

using vora::testing::PdfPageCount;
using vora::testing::PdfPageSize;

// The view commands that the preview disables, and the ones it leaves alone.
// The commands that the preview disables.
std::vector<int> ViewCommands() {
    std::vector<int> ids;
    command::EachWith(command::kView | command::kNeedsRecording, 0,
                      [&ids](int id) { ids.push_back(id); });
    return ids;
}

void KeepArtefact(const QImage& image, const char* name) {
    std::filesystem::create_directories(VORA_TEST_ARTEFACT_DIR);
    image.save(QString(VORA_TEST_ARTEFACT_DIR "/print-%1.png").arg(name));
}

class RecordingWindowPrinting : public vora::testing::PipelineTest {
  protected:
    static void SetUpTestSuite() { vora::testing::EnsureTestApplication(); }
    void SetUp() override {
        PipelineTest::SetUp();
        ASSERT_EQ(vora::testing::RegisterModule(VORA_VISUAL_MODULE), S_OK);
    }
    // The frame, once the test has chosen its print server.
    void OpenDemo() {
        frame_ = std::make_unique<MainFrame>(prompt_, windows_);
        frame_->resize(1280, 900);
        frame_->show();
        frame_->OpenFile(kDemo);
        ASSERT_NE(Current(), nullptr) << testing::PrintToString(prompt_.Texts());
        ASSERT_TRUE(prompt_.Shown().empty()) << testing::PrintToString(prompt_.Texts());
    }
    CVorFrame* Current() const {
        const QMdiSubWindow* current = frame_->Area()->currentSubWindow();
        return current ? dynamic_cast<CVorFrame*>(current->widget()) : nullptr;
    }
    QAction* Action(int id) const { return frame_->Actions().Action(id); }
    IPlotPrintout& Printout() const { return *Current()->View().Printout(); }
    bool IsEventLogPage(LONG page) const {
        LONG value = 0;
        EXPECT_EQ(Printout().IsEventLogPage(page, &value), S_OK);
        return value != 0;
    }

    ScriptedPrompt prompt_;
    CVorFrameFactory windows_{prompt_, ReadViewerEnvironment().spoolFolder};
    std::unique_ptr<MainFrame> frame_;
};

TEST_F(RecordingWindowPrinting, ThePreviewReplacesTheViewPageByPage) {
    OpenDemo();
    CVorFrame& window = *Current();
    EXPECT_TRUE(Action(command::kPrintPreview)->isEnabled());
    EXPECT_FALSE(Action(command::kPrintPreview)->isChecked());

    frame_->OnCommand(command::kPrintPreview);
    ASSERT_TRUE(window.Previewing()) << testing::PrintToString(prompt_.Texts());
    PrintPreview& preview = *window.Preview();
    EXPECT_TRUE(preview.isVisible());
    EXPECT_FALSE(window.View().isVisible());
    EXPECT_TRUE(Action(command::kPrintPreview)->isChecked());
    EXPECT_TRUE(Action(command::kPrint)->isEnabled());
    for (const int id : ViewCommands()) {
        EXPECT_FALSE(Action(id)->isEnabled()) << id;
    }

    const LONG total = preview.TotalPages();
    ASSERT_GE(total, 2);
    EXPECT_FALSE(IsEventLogPage(total - 1));
    QAction* previous = preview.Action(command::kPreviousPage);
    QAction* next = preview.Action(command::kNextPage);
    LONG firstChart = -1;
    for (LONG page = 0; page < total; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(preview.CurrentPage(), page);
        EXPECT_EQ(preview.Orientation(),
                  IsEventLogPage(page) ? QPageLayout::Portrait : QPageLayout::Landscape);
        EXPECT_EQ(previous->isEnabled(), page > 0);
        EXPECT_EQ(next->isEnabled(), page + 1 < total);
        if (firstChart < 0 && !IsEventLogPage(page)) {
            firstChart = page;
            break;
        }
        frame_->OnCommand(command::kNextPage);
    }
    ASSERT_GT(firstChart, 0);
    EXPECT_EQ(preview.Orientation(), QPageLayout::Landscape);

    // Print leaves the preview before the Print dialog opens.
    frame_->OnCommand(command::kPrint);
    EXPECT_FALSE(window.Previewing());
    EXPECT_TRUE(window.View().isVisible());
    EXPECT_EQ(prompt_.PrintRequests().size(), 1u);
    EXPECT_FALSE(Action(command::kPrintPreview)->isChecked());
    for (const int id : ViewCommands()) {
        EXPECT_TRUE(Action(id)->isEnabled()) << id;
    }

    // 241 toggles; the settings change (238) and Close leave the preview too.
    for (const int leave :
         {command::kPrintPreview, command::kSettingsChanged, command::kClosePreview}) {
        frame_->OnCommand(command::kPrintPreview);
        ASSERT_TRUE(window.Previewing());
        window.OnCommand(leave);
        EXPECT_FALSE(window.Previewing()) << leave;
    }
    EXPECT_TRUE(prompt_.Shown().empty()) << testing::PrintToString(prompt_.Texts());
}

// The previewed chart page is the printed one: recorded at the printer's resolution and
// scaled to the screen, its one-dot grid lines, frames, T/QRS marks and ECG complexes show
// as the rasterised PDF shows them, however far below a pixel a dot is.
TEST_F(RecordingWindowPrinting, APreviewedChartPageLooksLikeThePrintedPage) {
    OpenDemo();
    CVorFrame& window = *Current();
    frame_->OnCommand(command::kPrintPreview);
    ASSERT_TRUE(window.Previewing());
    PrintPreview& preview = *window.Preview();
    LONG firstChart = 0;
    while (IsEventLogPage(firstChart)) {
        frame_->OnCommand(command::kNextPage);
        ++firstChart;
    }
    ASSERT_EQ(preview.CurrentPage(), firstChart);
    // The previewed chart page is the printed one.
    QCoreApplication::processEvents();
    const QImage grab = preview.Area()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect sheet = preview.SheetRect();
    KeepArtefact(grab.copy(sheet), "preview-chart-page");
    vora::testing::TempDir dir("vora-preview");
    PrintSettings settings = frame_->Printer().Settings();
    settings.printer.clear();
    settings.outputFile = dir.File("page.pdf");
    ASSERT_EQ(RunPrintJob(*window.View().Pages(),
                          PrintChoice{settings, int(firstChart) + 1, int(firstChart) + 1}, "page",
                          ReadViewerEnvironment().spoolFolder),
              "");
    const QImage printed = RasterisePdfPage(settings.outputFile, 1, sheet.size(), dir.Path());
    KeepArtefact(printed, "printed-chart-page");
    ExpectSameWithinAntiAliasing(grab.copy(sheet), printed);
}

// The viewer's Print on the private queue: every page of the printout arrives, event-log
// pages upright and chart pages across.
TEST_F(RecordingWindowPrinting, TheDemoPrintsWholeOnTheQueue) {
    PrivatePrintQueue queue;
    if (const std::string why = queue.Start(); !why.empty()) {
        GTEST_SKIP() << "the private print scheduler cannot start: " << why;
    }
    OpenDemo();
    // The shared printer is decided on first use, here on the private queue.
    ASSERT_TRUE(frame_->Printer().Ready());
    ASSERT_EQ(frame_->Printer().Settings().printer, PrivatePrintQueue::kQueue);
    prompt_.ChooseNextPrint(PrintChoice{frame_->Printer().Settings(), 0, 0});
    frame_->OnCommand(command::kPrint);
    ASSERT_TRUE(vora::testing::RunEventsUntil([] { return QueueHandOver::Running() == 0; }));
    ASSERT_TRUE(prompt_.Shown().empty()) << testing::PrintToString(prompt_.Texts());
    const std::string pdf = queue.WaitForJob();
    ASSERT_FALSE(pdf.empty()) << queue.Log();

    LONG total = 0;
    ASSERT_EQ(Printout().TotalPages(&total), S_OK);
    ASSERT_EQ(PdfPageCount(pdf), total);
    LONG firstChart = -1;
    for (LONG page = 0; page < total; ++page) {
        const QSizeF size = PdfPageSize(pdf, page + 1);
        EXPECT_EQ(size.width() < size.height(), IsEventLogPage(page)) << "page " << page + 1;
        if (firstChart < 0 && !IsEventLogPage(page)) {
            firstChart = page;
        }
    }
    ASSERT_GE(firstChart, 1);
    vora::testing::TempDir dir("vora-queue");
    const QSizeF size = PdfPageSize(pdf, firstChart + 1);
    const QImage page = RasterisePdfPage(
        pdf, firstChart + 1, QSize(int(size.width() * 2), int(size.height() * 2)), dir.Path());
    KeepArtefact(page, "queue-first-chart-page");
    // The chart's grid and curves carry ink across the page.
    int dark = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            dark += qGray(page.pixel(x, y)) < 128;
        }
    }
    EXPECT_GT(dark, page.width() * page.height() / 200);
}

// While a queue that hangs takes the printout, the window answers: the Print command has
// returned, a posted event is handled at once, the File menu opens and another recording
// opens beside it. A second Print of the window says that its printout is still being handed
// over; the queue's answer then ends the hand-over and the printout's folder goes.
TEST_F(RecordingWindowPrinting, TheWindowAnswersWhileAQueueThatHangsTakesThePrintout) {
    HangingPrintCommand lp;
    vora::testing::TempDir dir("vora-hanging-queue");
    std::filesystem::copy_file(kDemo, dir.File("other.vor"));
    OpenDemo();
    ASSERT_TRUE(frame_->Printer().Ready());
    PrintSettings ward = frame_->Printer().Settings();
    ward.printer = "vora-ward";
    prompt_.ChooseNextPrint(PrintChoice{ward, 0, 0});
    frame_->OnCommand(command::kPrint);
    ASSERT_EQ(QueueHandOver::Pending(&Current()->View()), "vora-ward")
        << testing::PrintToString(prompt_.Texts());

    // Once the window has painted what the dialog left, an event posted to the interface
    // thread is handled at once, though the command still waits.
    const auto answerTime = [this] {
        QElapsedTimer clock;
        clock.start();
        qint64 answeredAfterMs = -1;
        QTimer::singleShot(0, frame_.get(), [&] { answeredAfterMs = clock.elapsed(); });
        EXPECT_TRUE(vora::testing::RunEventsUntil([&] { return answeredAfterMs >= 0; },
                                                  std::chrono::seconds(20)));
        return answeredAfterMs;
    };
    answerTime();
    const qint64 answeredAfterMs = answerTime();
    EXPECT_LT(answeredAfterMs, 100);
    QMenu* file = frame_->menuBar()->actions().at(0)->menu();
    ASSERT_NE(file, nullptr);
    file->popup(frame_->mapToGlobal(QPoint(10, 10)));
    EXPECT_TRUE(file->isVisible());
    file->hide();
    frame_->OpenFile(dir.File("other.vor"));
    EXPECT_EQ(frame_->Area()->subWindowList().size(), 2);
    frame_->Area()->setActiveSubWindow(frame_->Area()->subWindowList().at(0));
    frame_->OnCommand(command::kPrint);
    EXPECT_EQ(prompt_.Texts(), std::vector<std::string>{StillHandingOverText("vora-ward")});
    EXPECT_EQ(prompt_.PrintRequests().size(), 1u);
    EXPECT_EQ(QueueHandOver::Running(), 1);

    lp.Release(0);
    const std::filesystem::path spool = lp.SpoolFolder();
    ASSERT_FALSE(spool.empty());
    ASSERT_TRUE(vora::testing::RunEventsUntil([] { return QueueHandOver::Running() == 0; }));
    EXPECT_EQ(prompt_.Texts().size(), 1u) << testing::PrintToString(prompt_.Texts());
    EXPECT_FALSE(std::filesystem::exists(spool)) << spool;
    EXPECT_EQ(lp.Received().substr(0, 5), "%PDF-");
}

}  // namespace
