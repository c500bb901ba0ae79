// The chart's event rows as a window of the composite view meets them: made away from the
// window, which paints its curves at once and its marks when the rows come, and made once
// for a recording however often it is laid out again or printed.
#include <gtest/gtest.h>

#include <QScreen>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/gdi/RecordingDc.h"
#include "testing/TestApplication.h"
#include "visual/chart/ChartLayout.h"
#include "visual/chart/EventRowSource.h"
#include "visual/chart/tests/PausedRecording.h"
#include "visual/pages/DHTMLPageHost.h"
#include "visual/pages/DHTMLView.h"
#include "visual/pages/PageLogCopy.h"
#include "visual/plot/PlotManager.h"
#include "visual/plot/PlotWidget.h"
#include "visual/plot/SimplePlot.h"
#include "visual/print/EventLogPrint.h"
#include "visual/print/PlotPrintout.h"
#include "visual/render/tests/EventLogFixture.h"
#include "visual/views/MultiView.h"
#include "visual/views/MultiViewWidget.h"
#include "visual/views/ViewConfiguration.h"

namespace vora::visual::testing {
namespace {

using test::TrackBuilder;

// The heart rate rises by a beat a minute, so the curve crosses the chart.
ComPtr<FakeRecording> RecordingWithNotes() {
    auto recording = PausedRecording([](LONG t) { return static_cast<SHORT>(120 + t / 60000); });
    TrackBuilder log;
    for (int i = 1; i <= 60; ++i)
        log.Add(40000 * i, "user", {{"ser", std::to_string(i)}, {"status", "0"}},
                "note " + std::to_string(i));
    recording->tracks["Events"] = ComPtr<ITrack>(log.Track());
    return recording;
}

// The jobs that make rows, held back until the test runs them.
class HeldWorkers {
  public:
    HeldWorkers() {
        EventRowSource::SetWorkerStart(
            [this](std::function<void()> job) { jobs_.push_back(std::move(job)); });
    }
    ~HeldWorkers() { EventRowSource::SetWorkerStart(nullptr); }
    size_t Count() const { return jobs_.size(); }
    // Runs them on a thread of their own, as a worker would.
    void RunAll() {
        std::thread worker([jobs = std::move(jobs_)] {
            for (const auto& job : jobs)
                job();
        });
        worker.join();
        jobs_.clear();
    }

  private:
    std::vector<std::function<void()>> jobs_;
};

// The composite view over real plots (and, when pages is given, real HTML views) showing
// recording, with the real configuration laying out the chart's classes.
struct HostedView {
    ComPtr<MultiView> view;
    ComPtr<ViewConfiguration> configuration;
    std::vector<ComPtr<DHTMLView>> pages;
    std::unique_ptr<QWidget> widget;

    HostedView(FakeRecording* recording, bool withPages) {
        recording->loadResult = S_OK;
        MultiViewFactories f;
        f.control = [this, withPages](const std::string& progId, IUnknown** control) -> HRESULT {
            if (progId == "VorVisual.SimplePlot.1")
                return ReturnInterface(SimplePlot::CreateObject(), IID_IUnknown,
                                       reinterpret_cast<void**>(control));
            if (!withPages || progId != "VORVisual.DHTMLView")
                return REGDB_E_CLASSNOTREG;
            pages.push_back(DHTMLView::CreateObject());
            return ReturnInterface(pages.back(), IID_IUnknown, reinterpret_cast<void**>(control));
        };
        f.configuration = [this](IViewConfiguration** out) {
            configuration = ViewConfiguration::CreateObject();
            configuration->SetObjectCreator(CreateChartClass);
            return ComPtr<IViewConfiguration>(configuration.Get()).CopyTo(out);
        };
        f.recording = [recording](IRecording** out) {
            return ComPtr<IRecording>(recording).CopyTo(out);
        };
        EXPECT_EQ(MultiView::TryCreateObject(&view, f), S_OK);
        QWidget* raw = nullptr;
        EXPECT_EQ(view->CreateWidget(nullptr, &raw), S_OK);
        widget.reset(raw);
        widget->resize(1000, 600);
    }
};

QImage OnScreen(QWidget* widget) {
    QApplication::processEvents();
    return widget->screen()
        ->grabWindow(widget->winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

TEST(EventRowsOnScreen, TheCurvesArePaintedAtOnceAndTheMarksJoinWhenTheRowsCome) {
    vora::testing::EnsureTestApplication();
    HeldWorkers workers;
    auto recording = RecordingWithNotes();
    auto plot = SimplePlot::CreateObject();
    ComPtr<IPlotManager> pm;
    plot->get_PlotManager(&pm);
    plot->put_Recording(recording.Get());
    LayOutChart(pm.Get(), recording.Get(), LayoutSettings{hrs30to240, CmPerMinute{1}, 600},
                LayoutTarget::Screen, CreateChartClass);
    plot->put_Aspect(6000);
    plot->put_Offset(1000000);
    ASSERT_EQ(workers.Count(), 1u) << "the layout starts the rows at once";

    QWidget* raw = nullptr;
    ASSERT_EQ(plot->CreateWidget(nullptr, &raw), S_OK);
    std::unique_ptr<QWidget> widget(raw);
    widget->resize(600, 400);
    widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
    const QImage curvesOnly = OnScreen(widget.get());
    EXPECT_TRUE(widget->property(kChartRowsPendingProperty).toBool());

    // What the window shows without marks is the chart of a log without events.
    {
        auto bare = PausedRecording([](LONG t) { return static_cast<SHORT>(120 + t / 60000); });
        auto other = SimplePlot::CreateObject();
        ComPtr<IPlotManager> otherPm;
        other->get_PlotManager(&otherPm);
        other->put_Recording(bare.Get());
        LayOutChart(otherPm.Get(), bare.Get(), LayoutSettings{hrs30to240, CmPerMinute{1}, 600},
                    LayoutTarget::Screen, CreateChartClass);
        other->put_Aspect(6000);
        other->put_Offset(1000000);
        QWidget* otherRaw = nullptr;
        ASSERT_EQ(other->CreateWidget(nullptr, &otherRaw), S_OK);
        std::unique_ptr<QWidget> bareWidget(otherRaw);
        bareWidget->resize(600, 400);
        EXPECT_TRUE(bareWidget->grab().toImage().convertToFormat(QImage::Format_RGB32) ==
                    curvesOnly);
    }

    // The rows come; nothing is scrolled or clicked.
    workers.RunAll();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !widget->property(kChartRowsPendingProperty).toBool(); }, 30000));
    const QImage withMarks = OnScreen(widget.get());
    EXPECT_FALSE(withMarks == curvesOnly);
    EXPECT_TRUE(withMarks == widget->grab().toImage().convertToFormat(QImage::Format_RGB32))
        << "the window shows what a whole paint with the rows shows";
}

TEST(EventRowsOnScreen, OpeningZoomingTwiceAndPrintingMakeEachRowListOnce) {
    vora::testing::EnsureTestApplication();
    const unsigned long traceBefore = EventRowSource::TransformsRun("eventtrace");
    const unsigned long printBefore = EventRowSource::TransformsRun("print");
    auto recording = RecordingWithNotes();
    HostedView hosted(recording.Get(), false);
    ComPtr<MultiView>& view = hosted.view;
    std::unique_ptr<QWidget>& widget = hosted.widget;
    widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
    auto shownWhole = [&] {
        return QTest::qWaitFor(
            [&] {
                for (const PlotWidget* plot : widget->findChildren<PlotWidget*>()) {
                    if (plot->property(kChartRowsPendingProperty).toBool())
                        return false;
                }
                return true;
            },
            30000);
    };

    ASSERT_EQ(view->put_Path(Bstr("notes.VOR")), S_OK);
    OnScreen(widget.get());
    EXPECT_TRUE(shownWhole());
    for (LONG speed : {2, 3}) {
        hosted.configuration->put_TimeScale(speed);
        ASSERT_EQ(view->Reset(), S_OK);
        OnScreen(widget.get());
        EXPECT_TRUE(shownWhole());
    }

    ComPtr<PlotPrintout> printout;
    ASSERT_EQ(PlotPrintout::TryCreateObject(
                  &printout,
                  [](REFCLSID clsid, IUnknown** object) -> HRESULT {
                      if (clsid == CLSID_PlotManager)
                          return ReturnInterface(PlotManager::CreateObject(), IID_IUnknown,
                                                 reinterpret_cast<void**>(object));
                      if (clsid == CLSID_ViewConfiguration)
                          return ReturnInterface(ViewConfiguration::CreateObject(), IID_IUnknown,
                                                 reinterpret_cast<void**>(object));
                      if (clsid == CLSID_EventLogPrint)
                          return ReturnInterface(EventLogPrint::CreateObject(), IID_IUnknown,
                                                 reinterpret_cast<void**>(object));
                      return CreateChartClass(clsid, object);
                  }),
              S_OK);
    ASSERT_EQ(printout->put_Recording(recording.Get()), S_OK);
    ASSERT_EQ(printout->put_Configuration(hosted.configuration.Get()), S_OK);
    vora::gdi::RecordingDc printer(SIZE{3300, 2550}, 300, true);
    ASSERT_EQ(printout->Init(&printer), S_OK);
    LONG pages = 0;
    ASSERT_EQ(printout->TotalPages(&pages), S_OK);
    ASSERT_GE(pages, 2);
    for (LONG page = 0; page < pages; ++page)
        ASSERT_EQ(printout->Print(&printer, page), S_OK);
    EXPECT_NE(printer.Log().size(), 0u);

    EXPECT_EQ(EventRowSource::TransformsRun("eventtrace") - traceBefore, 1u);
    EXPECT_EQ(EventRowSource::TransformsRun("print") - printBefore, 1u);
}

// Notes, at the first paint of the widget it watches, how many transforms the page had run.
class FirstPaint : public QObject {
  public:
    explicit FirstPaint(const DHTMLView& page) : page_(page) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && transformsThen < 0)
            transformsThen = static_cast<long>(page_.TransformCount());
        return false;
    }
    long transformsThen = -1;

  private:
    const DHTMLView& page_;
};

TEST(EventRowsOnScreen, TheChartIsPaintedBeforeTheEventLogPageIsMade) {
    vora::testing::EnsureTestApplication();
    auto recording = RecordingWithNotes();
    HostedView hosted(recording.Get(), true);
    // As the viewer does: the recording is loaded, then its window shown.
    ASSERT_EQ(hosted.view->put_Path(Bstr("notes.VOR")), S_OK);
    ASSERT_FALSE(hosted.pages.empty());
    const ComPtr<DHTMLView> eventLog = hosted.pages.front();
    auto* chart = static_cast<MultiViewWidget*>(hosted.widget.get())
                      ->MainPlotHost()
                      ->findChild<PlotWidget*>();
    ASSERT_TRUE(chart);
    FirstPaint paint(*eventLog.Get());
    chart->installEventFilter(&paint);
    hosted.widget->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return eventLog->TransformCount() > 0; }, 30000));
    EXPECT_EQ(paint.transformsThen, 0) << "the chart was painted first";
}

// Pictures and traces wait while a page says it is building: a page whose first render
// waits behind the chart's paint says so from the start, not only once it has begun.
TEST(EventRowsOnScreen, EveryPageSaysItIsBuildingUntilItIsMade) {
    vora::testing::EnsureTestApplication();
    auto recording = RecordingWithNotes();
    HostedView hosted(recording.Get(), true);
    ASSERT_EQ(hosted.view->put_Path(Bstr("notes.VOR")), S_OK);
    auto building = [&] {
        std::vector<bool> says;
        for (const QWidget* child : hosted.widget->findChildren<QWidget*>()) {
            const QVariant value = child->property(kPageBuildingProperty);
            if (value.isValid())
                says.push_back(value.toBool());
        }
        return says;
    };
    ASSERT_EQ(hosted.pages.size(), 2u) << "the event log and the information page";
    EXPECT_EQ(building(), std::vector<bool>(2, true)) << "before the window is shown";
    hosted.widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(hosted.widget.get()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return building() == std::vector<bool>(2, false); }, 30000));
    EXPECT_EQ(hosted.pages.front()->TransformCount(), 1u) << "the event log";
}

// The page's copy of the log and the chart's rows each hold a whole copy of a long log: the
// page's copy waits until the rows are made.
TEST(EventRowsOnScreen, TheEventLogPageCopiesTheLogOnlyAfterTheChartsRowsAreMade) {
    vora::testing::EnsureTestApplication();
    HeldWorkers workers;
    auto recording = RecordingWithNotes();
    HostedView hosted(recording.Get(), true);
    ASSERT_EQ(hosted.view->put_Path(Bstr("notes.VOR")), S_OK);
    ASSERT_FALSE(hosted.pages.empty());
    const ComPtr<DHTMLView> eventLog = hosted.pages.front();
    ASSERT_EQ(workers.Count(), 1u);
    hosted.widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(hosted.widget.get()));
    eventLog->RenderPending();
    // (PageLogCopy has no meta-object of its own for findChild to tell it by.)
    const auto children = hosted.widget->findChildren<QObject*>();
    EXPECT_FALSE(std::ranges::any_of(
        children, [](QObject* o) { return dynamic_cast<PageLogCopy*>(o) != nullptr; }));
    EXPECT_TRUE(eventLog->Building());

    workers.RunAll();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !eventLog->Building(); }, 30000));
    EXPECT_EQ(eventLog->TransformCount(), 1u);
}

}  // namespace
}  // namespace vora::visual::testing
