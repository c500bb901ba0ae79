// The composite view over real plots on the offscreen platform: a key in the main plot or
// the wheel in the overview moves the other plot, and the container hears each move once.
#include <gtest/gtest.h>

#include <QTest>
#include <QWheelEvent>

#include <memory>

#include "testing/TestApplication.h"
#include "visual/chart/tests/PausedRecording.h"
#include "visual/plot/PlotWidget.h"
#include "visual/plot/SimplePlot.h"
#include "visual/views/MultiView.h"
#include "visual/views/MultiViewWidget.h"
#include "visual/views/ViewConfiguration.h"
#include "visual/views/tests/FakeControls.h"

namespace vora::visual::testing {
namespace {

// Returns 0 when get_Offset fails, so a failed read shows up as a wrong offset in the checks
// below.
LONG OffsetOf(ISimplePlot* plot) {
    LONG offset = 0;
    plot->get_Offset(&offset);
    return offset;
}

// A key in the main plot and the wheel in the overview each move both plots, and each move reaches
// the container as one event carrying the new offset.
TEST(MultiViewScroll, MembersFollowEachUserScrollAndTheContainerHearsItOnce) {
    vora::testing::EnsureTestApplication();
    MultiViewFactories f;
    // Only the plot's ProgID is served, so any page the layout asks for is refused and the view
    // holds plots alone.
    f.control = [](const std::string& progId, IUnknown** control) -> HRESULT {
        if (progId != "VorVisual.SimplePlot.1")
            return REGDB_E_CLASSNOTREG;  // no pages here
        return ReturnInterface(SimplePlot::CreateObject(), IID_IUnknown,
                               reinterpret_cast<void**>(control));
    };
    f.configuration = [](IViewConfiguration** out) {
        auto config = ViewConfiguration::CreateObject();
        config->SetObjectCreator(CreateChartClass);
        return ComPtr<IViewConfiguration>(config.Get()).CopyTo(out);
    };
    f.recording = [](IRecording** out) {
        // The heart rate rises by one for every 60000 of t, so the curve is not flat.
        auto r = PausedRecording([](LONG t) { return static_cast<SHORT>(120 + t / 60000); });
        r->loadResult = S_OK;
        return ComPtr<IRecording>(r.Get()).CopyTo(out);
    };
    ComPtr<MultiView> view;
    ASSERT_EQ(MultiView::TryCreateObject(&view, f), S_OK);
    QWidget* raw = nullptr;
    ASSERT_EQ(view->CreateWidget(nullptr, &raw), S_OK);
    std::unique_ptr<QWidget> widget(raw);
    widget->resize(1000, 600);
    widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get(), 60000));
    ASSERT_EQ(view->put_Path(Bstr("paused.VOR")), S_OK);
    // Starting well away from zero leaves room for the wheel to move back below the offset the key
    // reaches.
    ASSERT_EQ(view->put_Offset(900000), S_OK);

    auto sink = EventSink::CreateObject();
    ComPtr<IConnectionPoint> point;
    ASSERT_EQ(view->FindConnectionPoint(DMultiViewEvents::iid, &point), S_OK);
    DWORD cookie = 0;
    // The sink records each event it hears as text, here "1(offset)" for a scroll to that offset.
    ASSERT_EQ(point->Advise(sink->Identity(), &cookie), S_OK);

    ComPtr<ISimplePlot> main;
    ComPtr<ISimplePlot> overview;
    view->get_MainPlot(&main);
    view->get_Overview(&overview);
    auto* mainWidget =
        static_cast<MultiViewWidget*>(view->Widget())->MainPlotHost()->findChild<PlotWidget*>();
    auto* overviewWidget =
        static_cast<MultiViewWidget*>(view->Widget())->OverviewHost()->findChild<PlotWidget*>();
    ASSERT_TRUE(mainWidget && overviewWidget);
    LONG overviewScale = 0;
    overview->get_TimeScale(&overviewScale);

    const LONG before = OffsetOf(main.Get());
    QTest::keyClick(mainWidget, Qt::Key_Right);
    const LONG moved = OffsetOf(main.Get());
    EXPECT_GT(moved, before);
    EXPECT_EQ(sink->calls, std::vector<std::string>{"1(" + std::to_string(moved) + ")"});
    LONG offset = 0;
    view->get_Offset(&offset);
    EXPECT_EQ(offset, moved);
    // The overview is checked only to within one step of its own time scale, not for the exact
    // offset.
    EXPECT_NEAR(OffsetOf(overview.Get()), moved, overviewScale);

    // The wheel in the overview moves the main plot the same way.
    const QPointF at(50, 30);
    // An angle delta of (0, -360) is three notches of 120; the test expects it to move the
    // overview to an earlier offset than the key reached.
    QWheelEvent wheel(at, overviewWidget->mapToGlobal(at), QPoint(), QPoint(0, -360), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(overviewWidget, &wheel);
    // The wheel adds exactly one event, just as the key did.
    ASSERT_EQ(sink->calls.size(), 2u);
    const LONG wheeled = OffsetOf(overview.Get());
    EXPECT_LT(wheeled, moved);
    EXPECT_EQ(sink->calls[1], "1(" + std::to_string(wheeled) + ")");
    LONG mainScale = 0;
    main->get_TimeScale(&mainScale);
    // The main plot follows the overview to within one step of its own time scale.
    EXPECT_NEAR(OffsetOf(main.Get()), wheeled, mainScale);
}

}  // namespace
}  // namespace vora::visual::testing
