// Printing and the print preview of the real recording window, with the display module and
// the load modules of a private registry, on the demo recording: the preview in place of
// the view, its pages against the printed ones, and the whole printout on a print queue.
// The pictures are kept in the test artefacts for a person to look at.
#include <gtest/gtest.h>

#include <signal.h>

#include <QAbstractButton>
#include <QAction>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "testing/DefaultHangup.h"
#include "testing/EventLoopWait.h"
#include "testing/PdfTools.h"
#include "testing/ScriptedPrompt.h"
#include "testing/TempDir.h"
#include "testing/TestApplication.h"
#include "testing/vora-dump/tests/PipelineModules.h"
#include "viewer/EndSignalWatch.h"
#include "viewer/ViewerEnvironment.h"
#include "viewer/commands/CommandTable.h"
#include "viewer/frame/MainFrame.h"
#include "viewer/print/HandOverEndWait.h"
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
    // The current window's Print on the ward's queue, whose command is a test's; what is being
    // handed over, nothing when the Print did not start it.
    std::optional<HandOverTarget> PrintOnTheWard() {
        if (!frame_->Printer().Ready()) {
            return std::nullopt;
        }
        PrintSettings ward = frame_->Printer().Settings();
        ward.printer = "vora-ward";
        prompt_.ChooseNextPrint(PrintChoice{ward, 0, 0});
        frame_->OnCommand(command::kPrint);
        return QueueHandOver::Pending(&Current()->View());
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
// returned, and input and a second start's file, handed to the interface thread, are handled
// there while the command still waits. A second Print of the window says that its printout
// is still being handed over; the queue's answer then ends the hand-over, the status bar
// says so, and the printout's folder goes.
TEST_F(RecordingWindowPrinting, TheWindowAnswersWhileAQueueThatHangsTakesThePrintout) {
    HangingPrintCommand lp;
    vora::testing::TempDir dir("vora-hanging-queue");
    std::filesystem::copy_file(kDemo, dir.File("other.vor"));
    OpenDemo();
    const std::optional<HandOverTarget> target = PrintOnTheWard();
    ASSERT_TRUE(target) << testing::PrintToString(prompt_.Texts());
    EXPECT_EQ(target->printer, "vora-ward");

    // Each step reaches the interface thread as an event and is handled there while the
    // command still waits.
    const auto whileTheCommandWaits = [&](const std::function<void()>& step,
                                          const std::function<bool()>& done) {
        QTimer::singleShot(0, frame_.get(), step);
        EXPECT_TRUE(vora::testing::RunEventsUntil(done, std::chrono::seconds(20)));
        EXPECT_TRUE(lp.CommandExists());
        EXPECT_EQ(QueueHandOver::Running(), 1);
    };
    QMenu* file = frame_->menuBar()->actions().at(0)->menu();
    ASSERT_NE(file, nullptr);
    whileTheCommandWaits([this, file] { file->popup(frame_->mapToGlobal(QPoint(10, 10))); },
                         [file] { return file->isVisible(); });
    whileTheCommandWaits([file] { file->hide(); }, [file] { return !file->isVisible(); });
    whileTheCommandWaits([this, &dir] { frame_->OpenFile(dir.File("other.vor")); },
                         [this] { return frame_->Area()->subWindowList().size() == 2; });
    frame_->Area()->setActiveSubWindow(frame_->Area()->subWindowList().at(0));
    frame_->OnCommand(command::kPrint);
    EXPECT_EQ(prompt_.Texts(), std::vector<std::string>{StillHandingOverText(*target)});
    EXPECT_EQ(prompt_.PrintRequests().size(), 1u);
    EXPECT_EQ(QueueHandOver::Running(), 1);

    ASSERT_TRUE(lp.Release(0));
    const std::filesystem::path spool = lp.SpoolFolder();
    ASSERT_FALSE(spool.empty());
    ASSERT_TRUE(vora::testing::RunEventsUntil([] { return QueueHandOver::Running() == 0; }));
    EXPECT_EQ(prompt_.Texts().size(), 1u) << testing::PrintToString(prompt_.Texts());
    EXPECT_EQ(frame_->statusBar()->currentMessage().toStdString(), HandedOverText(*target));
    EXPECT_FALSE(std::filesystem::exists(spool)) << spool;
    EXPECT_EQ(lp.Received().substr(0, 5), "%PDF-");
}

// What the application's end does to the hand-overs still running.
void EndHandOversAsTheViewerEnds() {
    for (QObject* child : QCoreApplication::instance()->children()) {
        delete dynamic_cast<QueueHandOver*>(child);
    }
}

// Every way the viewer ends waits for a printout handed to a slow queue, which then takes it
// whole: the window stays open and answers meanwhile. When the user closes it the wait is
// told once it is noticed, naming the recording and the printer, and the window closes
// itself once the queue has the printout; a signal asks nobody and ends the viewer then.
TEST_F(RecordingWindowPrinting, EveryWayOfEndingLetsAPrintoutHandedOverReachTheQueue) {
    const struct {
        const char* way;
        std::function<void(MainFrame&)> end;
        bool signal;
    } ways[] = {
        {"File > Exit", [](MainFrame& f) { f.Actions().Action(command::kExit)->trigger(); }, false},
        {"closing the last window", [](MainFrame& f) { f.close(); }, false},
        {"the window manager's close", [](MainFrame& f) { f.windowHandle()->close(); }, false},
        {"SIGTERM", [](MainFrame&) { ::raise(SIGTERM); }, true},
        {"SIGINT", [](MainFrame&) { ::raise(SIGINT); }, true},
        {"SIGHUP", [](MainFrame&) { ::raise(SIGHUP); }, true},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        HangingPrintCommand lp;
        OpenDemo();
        bool signalEnded = false;
        const EndSignalWatch endSignals(*frame_, [&signalEnded] { signalEnded = true; });
        const std::optional<HandOverTarget> target = PrintOnTheWard();
        ASSERT_TRUE(target) << testing::PrintToString(prompt_.Texts());
        const auto ended = [&] { return w.signal ? signalEnded : !frame_->isVisible(); };

        // The queue answers a while after the end was asked for; the interface thread tells
        // it to, so it has answered meanwhile.
        struct {
            bool released = false;
            bool ended = false;
            std::string box;
        } atTheAnswer;
        QTimer answer;
        answer.setSingleShot(true);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            atTheAnswer.ended = ended();
            if (const QMessageBox* box = frame_->EndWait().Box()) {
                atTheAnswer.box = box->text().toStdString();
            }
            atTheAnswer.released = lp.Release(0);
        });
        answer.start(1500);
        w.end(*frame_);
        ASSERT_TRUE(vora::testing::RunEventsUntil(ended));
        EndHandOversAsTheViewerEnds();

        EXPECT_TRUE(atTheAnswer.released);
        EXPECT_FALSE(atTheAnswer.ended);
        // Whole: the queue has every byte the command was handed.
        EXPECT_TRUE(lp.Queued() == lp.Received())
            << lp.Queued().size() << " bytes of " << lp.Received().size();
        EXPECT_EQ(lp.Received().substr(0, 5), "%PDF-");
        EXPECT_EQ(atTheAnswer.box,
                  w.signal ? ""
                           : "The printout of \"" + target->title +
                                 "\" is still being handed to the printer \"vora-ward\".\nThe "
                                 "viewer ends once it has been handed over. If the viewer ends "
                                 "now, the printout may not reach the printer.");
        EXPECT_EQ(frame_->EndWait().Box(), nullptr);
        EXPECT_EQ(frame_->isVisible(), w.signal);
        EXPECT_TRUE(prompt_.Shown().empty()) << testing::PrintToString(prompt_.Texts());
    }
}

// Keep Waiting (the default) goes on waiting, and closing the window again brings the box
// back at once; End Now ends the viewer while the queue has not answered, and the printout
// goes with it, as the box said it might.
TEST_F(RecordingWindowPrinting, TheUserMayEndWithoutWaitingForTheQueue) {
    HangingPrintCommand lp;
    OpenDemo();
    ASSERT_TRUE(PrintOnTheWard()) << testing::PrintToString(prompt_.Texts());
    const auto box = [this] { return frame_->EndWait().Box(); };
    const auto press = [&](const char* button) {
        for (QAbstractButton* b : box()->buttons()) {
            if (b->text() == button) {
                b->click();
            }
        }
    };

    frame_->OnCommand(command::kExit);
    EXPECT_NE(frame_->statusBar()->currentMessage().indexOf("\"vora-ward\""), -1);
    ASSERT_TRUE(vora::testing::RunEventsUntil([&] { return box() != nullptr; }));
    EXPECT_EQ(box()->defaultButton()->text(), "Keep Waiting");
    EXPECT_EQ(box()->escapeButton()->text(), "Keep Waiting");
    press("Keep Waiting");
    EXPECT_EQ(box(), nullptr);
    EXPECT_FALSE(frame_->close());
    ASSERT_NE(box(), nullptr);
    press("End Now");
    ASSERT_TRUE(vora::testing::RunEventsUntil([this] { return !frame_->isVisible(); }));
    EXPECT_TRUE(lp.CommandExists());
    const std::filesystem::path spool = lp.SpoolFolder();
    EndHandOversAsTheViewerEnds();
    EXPECT_FALSE(lp.CommandExists());
    EXPECT_FALSE(std::filesystem::exists(spool)) << spool;
    EXPECT_EQ(lp.Queued(), "");
}

// A recording handed over while the end waits for the queue is one the user wants to see:
// the end is called off, and the window stays once the queue has taken the printout.
TEST_F(RecordingWindowPrinting, ARecordingShownWhileTheEndWaitsCallsTheEndOff) {
    vora::testing::TempDir dir("vora-end-called-off");
    std::filesystem::copy_file(kDemo, dir.File("later.vor"));
    HangingPrintCommand lp;
    OpenDemo();
    ASSERT_TRUE(PrintOnTheWard()) << testing::PrintToString(prompt_.Texts());
    frame_->OnCommand(command::kExit);
    ASSERT_TRUE(frame_->isVisible());

    frame_->ProcessCommandLine({dir.File("later.vor")}, dir.Path());
    ASSERT_EQ(frame_->Area()->subWindowList().size(), 2);
    EXPECT_EQ(frame_->statusBar()->currentMessage().toStdString(),
              "The viewer goes on: a recording was shown while it waited to end. Exit ends it.");
    ASSERT_TRUE(lp.Release(0));
    ASSERT_TRUE(vora::testing::RunEventsUntil([] { return QueueHandOver::Running() == 0; }));
    // The wait followed the command every 100 ms; a few of its turns have passed.
    EXPECT_FALSE(vora::testing::RunEventsUntil([this] { return !frame_->isVisible(); },
                                               std::chrono::milliseconds(500)));
    EXPECT_EQ(frame_->EndWait().Box(), nullptr);
    EXPECT_EQ(frame_->Area()->subWindowList().size(), 2);
    EXPECT_EQ(lp.Queued(), lp.Received());
}

}  // namespace
