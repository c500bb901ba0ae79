// The plot control on the offscreen platform: its properties, keys and wheel driving the
// chart, what scrolling leaves on screen, and the hover's tooltip and pop-up.
#include "visual/plot/SimplePlot.h"

#include <gtest/gtest.h>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <vector>

#include "interfaces/ChartContract.h"
#include "platform/gdi-qt/QPainterDc.h"
#include "testing/TempRegistry.h"
#include "testing/TestApplication.h"
#include "visual/chart/ChartLayout.h"
#include "visual/chart/tests/FakeEcgComplex.h"
#include "visual/chart/tests/PausedRecording.h"
#include "visual/plot/PlotWidget.h"
#include "visual/render/tests/EventLogFixture.h"
#include "visual/render/tests/OffsetSink.h"
#include "visual/render/tests/ShownTooltip.h"
#include "visual/views/CPopupWindow.h"
#include "visual/views/tests/FakeComplex.h"

namespace vora::visual {
namespace {

using testing::OffsetSink;
using testing::ShownTooltip;

// Answers the hover with a value it is given, anywhere; draws nothing.
class HoverAnswer final : public ComObject<HoverAnswer, IPlottable> {
  public:
    explicit HoverAnswer(Variant answer) : answer_(std::move(answer)) {}
    HRESULT Plot(const SizeInfo&, const DrawInfo&) override { return S_FALSE; }
    HRESULT GetExtent(LONG, LONG*, LONG*) override { return S_FALSE; }
    HRESULT Query(const SizeInfo&, const DrawInfo& di, LONG, LONG, Variant* retVal) override {
        hadDc = di.hdc != nullptr;
        *retVal = answer_;
        return S_OK;
    }
    void SetAnswer(Variant answer) { answer_ = std::move(answer); }
    bool hadDc = false;

  private:
    Variant answer_;
};

// Fails by throwing, as a broken element might.
class Throwing final : public ComObject<Throwing, IPlottable> {
  public:
    HRESULT Plot(const SizeInfo&, const DrawInfo&) override { throw std::runtime_error("plot"); }
    HRESULT GetExtent(LONG, LONG*, LONG*) override { return S_FALSE; }
    HRESULT Query(const SizeInfo&, const DrawInfo&, LONG, LONG, Variant*) override {
        throw std::runtime_error("query");
    }
};

// The heart rate is 150 for the first ten minutes, then a saw-tooth between 110 and 169
// every minute, so that no two columns look alike.
SHORT SawTooth(LONG t) {
    return static_cast<SHORT>(t < 600000 ? 150 : 110 + (t / 1000) % 60);
}

class SimplePlotTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { vora::testing::EnsureTestApplication(); }

    void SetUp() override {
        ComPtr<IConnectionPoint> point;
        ASSERT_EQ(plot_->FindConnectionPoint(_IVisualEvents::iid, &point), S_OK);
        DWORD cookie = 0;
        ASSERT_EQ(point->Advise(sink_->Identity(), &cookie), S_OK);
        plot_->get_PlotManager(&pm_);
    }
    void TearDown() override {
        delete widget_;
        vora::datetime::SetUtcOffsetOverride(std::nullopt);
    }

    PlotWidget* Show(int width = 600, int height = 300) {
        QWidget* widget = nullptr;
        EXPECT_EQ(plot_->CreateWidget(nullptr, &widget), S_OK);
        widget_ = static_cast<PlotWidget*>(widget);
        widget_->resize(width, height);
        widget_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(widget_, 60000));
        return widget_;
    }

    // The screen chart of the saw-tooth recording, as the view configuration lays it out.
    void LayOut() {
        plot_->put_Recording(recording_.Get());
        LayOutChart(pm_.Get(), recording_.Get(), LayoutSettings{hrs30to240, CmPerMinute{1}, 600},
                    LayoutTarget::Screen, testing::CreateChartClass);
        plot_->put_Aspect(6000);
    }

    LONG Offset() {
        LONG offset = 0;
        plot_->get_Offset(&offset);
        return offset;
    }
    LONG Scale() {
        LONG scale = 0;
        plot_->get_TimeScale(&scale);
        return scale;
    }

    // What the plot answers at a client point, measured on an image.
    HRESULT Query(int x, int y, Variant* v) {
        QImage measure(1, 1, QImage::Format_RGB32);
        QPainter painter(&measure);
        vora::gdi::QPainterDc dc(painter);
        return plot_->Query(dc, x, y, v);
    }

    void Wheel(int delta, Qt::KeyboardModifiers modifiers) {
        const QPointF at(100, 100);
        QWheelEvent event(at, widget_->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget_, &event);
    }

    // What is on screen: the window's backing store, as scrolling left it.
    QImage OnScreen() {
        QApplication::processEvents();
        return widget_->screen()
            ->grabWindow(widget_->winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // The same widget painted afresh, whole.
    QImage Fresh() { return widget_->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    ComPtr<SimplePlot> plot_ = SimplePlot::CreateObject();
    ComPtr<OffsetSink> sink_ = OffsetSink::CreateObject();
    ComPtr<IPlotManager> pm_;
    ComPtr<testing::FakeRecording> recording_ = testing::PausedRecording(SawTooth);
    PlotWidget* widget_ = nullptr;
};

TEST_F(SimplePlotTest, PropertiesCheckTheirArgumentsAndFireNothing) {
    OLE_COLOR color = 0;
    EXPECT_EQ(plot_->get_BackColor(&color), S_OK);
    EXPECT_EQ(color, 0x00FFFFFFu);
    EXPECT_EQ(plot_->get_ForeColor(&color), S_OK);
    EXPECT_EQ(color, 0u);
    EXPECT_EQ(Scale(), 1000);
    LONG aspect = 0;
    EXPECT_EQ(plot_->get_Aspect(&aspect), S_OK);
    EXPECT_EQ(aspect, 6000);
    EXPECT_EQ(plot_->put_TimeScale(0), E_INVALIDARG);
    EXPECT_EQ(plot_->put_Aspect(0), E_INVALIDARG);
    EXPECT_EQ(plot_->get_PlotManager(nullptr), E_POINTER);
    EXPECT_EQ(plot_->get_Offset(nullptr), E_POINTER);
    EXPECT_EQ(plot_->CreateWidget(nullptr, nullptr), E_POINTER);
    Bstr path("x");
    EXPECT_EQ(plot_->get_Path(&path), S_OK);
    EXPECT_TRUE(path.Str().empty());

    LayOut();
    EXPECT_EQ(plot_->put_Offset(1800000), S_OK);
    EXPECT_EQ(Offset() / Scale(), 1800000 / Scale());
    EXPECT_EQ(plot_->Updated(300000, 400000), S_OK);
    LONG offset = 0;
    EXPECT_EQ(plot_->get_TimeOffset(&offset), S_OK);
    EXPECT_EQ(offset / Scale(), 300000 / Scale());
    EXPECT_EQ(plot_->put_TimeScale(5000), S_OK);
    EXPECT_TRUE(sink_->offsets.empty());
}

// A load that cannot even start (no store registered) is returned and changes nothing.
TEST_F(SimplePlotTest, AFailedPathKeepsTheRecordingShown) {
    vora::testing::TempRegistry registry;
    ASSERT_EQ(plot_->put_Recording(recording_.Get()), S_OK);
    EXPECT_TRUE(FAILED(plot_->put_Path(Bstr("/nonexistent/a.VOR"))));
    ComPtr<IRecording> shown;
    ASSERT_EQ(plot_->get_Recording(&shown), S_OK);
    EXPECT_EQ(shown.Get(), static_cast<IRecording*>(recording_.Get()));
}

TEST_F(SimplePlotTest, OneWidgetAtATime) {
    Show();
    QWidget* second = nullptr;
    EXPECT_EQ(plot_->CreateWidget(nullptr, &second), E_UNEXPECTED);
    EXPECT_EQ(second, nullptr);
    delete widget_;
    widget_ = nullptr;
    EXPECT_EQ(plot_->CreateWidget(nullptr, &second), S_OK);
    widget_ = static_cast<PlotWidget*>(second);
}

TEST_F(SimplePlotTest, TheWidgetHoldsItsPlotUntilItGoes) {
    QWidget* widget = nullptr;
    {
        ComPtr<SimplePlot> plot = SimplePlot::CreateObject();
        ASSERT_EQ(plot->put_Recording(recording_.Get()), S_OK);
        ASSERT_EQ(plot->CreateWidget(nullptr, &widget), S_OK);
    }
    // Resizing, painting and a key go to the plot only the widget holds now.
    widget_ = static_cast<PlotWidget*>(widget);
    widget_->resize(300, 200);
    EXPECT_FALSE(Fresh().isNull());
    QTest::keyClick(widget_, Qt::Key_Left);
}

TEST_F(SimplePlotTest, TheAspectSetsTheScaleFromTheWidgetsHeight) {
    LayOut();
    plot_->put_Offset(1200000);
    const LONG before = Offset();
    PlotWidget* w = Show(600, 300);
    const LONG units = [&] {
        LONG u = 0;
        pm_->pixelHeight(w->ClientRect().height(), &u);
        return u;
    }();
    EXPECT_EQ(Scale(), 6000 * units / 1000);
    EXPECT_EQ(w->ScrollBar()->pageStep(), 600);
    // The time at the right edge stays through the change of scale, to the old scale's
    // step.
    EXPECT_NEAR(Offset(), before, 2 * Scale());
}

TEST_F(SimplePlotTest, KeysAndWheelDriveThePlot) {
    LayOut();
    PlotWidget* w = Show();
    plot_->put_Offset(900000);
    const LONG scale = Scale();
    const LONG start = Offset();

    QTest::keyClick(w, Qt::Key_Right);
    EXPECT_EQ(Offset(), start + 60000 / scale * scale);
    ASSERT_EQ(sink_->offsets, (std::vector<LONG>{Offset()}));
    EXPECT_EQ(w->ScrollBar()->value(), plot_->Controller().Position());

    QTest::keyClick(w, Qt::Key_Left, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(sink_->offsets.size(), 1u);

    const LONG beforeWheel = plot_->Controller().Position();
    Wheel(120, Qt::NoModifier);
    EXPECT_EQ(plot_->Controller().Position(), beforeWheel + 10);
    EXPECT_EQ(sink_->offsets.size(), 2u);

    const LONG right = Offset();
    Wheel(-240, Qt::ShiftModifier);
    EXPECT_EQ(Scale(), scale - scale * 2 / 10);
    EXPECT_NEAR(Offset(), right, scale);
    EXPECT_EQ(sink_->offsets.size(), 2u);

    // The scroll bar's own buttons move the plot a column.
    const LONG beforeBar = plot_->Controller().Position();
    w->ScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(plot_->Controller().Position(), beforeBar + 1);
    EXPECT_EQ(sink_->offsets.size(), 3u);
}

class PaintRects : public QObject {
  public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            rects.push_back(static_cast<QPaintEvent*>(event)->rect());
        return false;
    }
    std::vector<QRect> rects;
};

TEST_F(SimplePlotTest, AfterARightArrowTheScreenEqualsAFreshPaint) {
    LayOut();
    PlotWidget* w = Show();
    plot_->put_Offset(1000000);  // the cut pause in view
    OnScreen();
    PaintRects paints;
    w->installEventFilter(&paints);

    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        paints.rects.clear();
        QTest::keyClick(w, Qt::Key_Right);
        const QImage screen = OnScreen();
        // Only the strip that came into view was painted; the rest was moved.
        ASSERT_FALSE(paints.rects.empty());
        for (const QRect& r : paints.rects)
            EXPECT_LT((r & w->ClientRect()).width(), w->ClientRect().width() / 2);
        EXPECT_TRUE(screen == Fresh());
    }
}

TEST_F(SimplePlotTest, AnEmptyPlotShowsItsBackColour) {
    plot_->put_BackColor(0x000000FF);  // red
    PlotWidget* w = Show();
    const QImage image = Fresh();
    const QRect client = w->ClientRect();
    EXPECT_EQ(image.pixelColor(client.center()), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(client.bottomRight()), QColor(255, 0, 0));
}

TEST_F(SimplePlotTest, HoverOverAnObjectShowsItInThePopup) {
    auto complex = testing::FakeComplex::CreateObject();
    auto answer = HoverAnswer::CreateObject(Variant(complex->Identity()));
    pm_->AddBand(0, 1);
    pm_->AddPlottable(Bstr("TQRS"), 0, 0, answer->Identity(), Variant());
    PlotWidget* w = Show();

    w->HoverAt(QPoint(100, 50));
    EXPECT_TRUE(answer->hadDc);
    CPopupWindow* popup = w->Popup();
    ASSERT_TRUE(popup->isVisible());
    const QPoint mouse = w->mapToGlobal(QPoint(100, 50));
    EXPECT_EQ(popup->geometry().topLeft(), mouse + QPoint(2, 2));
    EXPECT_EQ(popup->geometry().size(), QSize(310, 210));
    EXPECT_FALSE(w->TipShown());
    EXPECT_EQ(popup->grab().toImage().pixelColor(160, 110), QColor(255, 0, 0));

    // The next movement hides it.
    QTest::mouseMove(w, QPoint(120, 60));
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(SimplePlotTest, HoverOverACurveShowsItsValueAsATooltip) {
    LayOut();
    PlotWidget* w = Show();
    plot_->put_Offset(500000);  // the constant part of the heart rate
    // The row of the curve in a column near the right edge.
    const int x = w->ClientRect().width() - 20;
    int row = -1;
    for (int y = 0; y < w->ClientRect().height() && row < 0; ++y) {
        Variant v;
        if (Query(x, y, &v) == S_OK && v.vt() == VT_BSTR && v.bstrVal().Str().rfind("FECG", 0) == 0)
            row = y;
    }
    ASSERT_GE(row, 0);

    w->HoverAt(QPoint(x, row));
    EXPECT_TRUE(w->TipShown());
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(ShownTooltip(), "FECG: 150");
    EXPECT_FALSE(w->Popup()->isVisible());

    // While it shows, a hover elsewhere changes nothing; a movement takes it away.
    w->HoverAt(QPoint(5, 5));
    EXPECT_EQ(ShownTooltip(), "FECG: 150");
    QTest::mouseMove(w, QPoint(x - 30, row));
    EXPECT_FALSE(w->TipShown());
}

// Resting on the chart, then moving it under the still mouse: whatever moved it, the tooltip
// or pop-up that named what was under the pointer goes, and the next rest there names what is
// under it now.
TEST_F(SimplePlotTest, WhatTheHoverShowedGoesWhenTheChartMovesUnderTheStillMouse) {
    LayOut();
    PlotWidget* w = Show();
    auto answer = HoverAnswer::CreateObject(Variant(Bstr("US1: 139 - 142")));
    ASSERT_EQ(pm_->AddPlottable(Bstr("Answer"), 0, vora::chart::band::kBiphasic, answer->Identity(),
                                Variant()),
              S_OK);
    auto complex = testing::FakeComplex::CreateObject();
    QPoint at(w->ClientRect().width() / 2, -1);
    for (int y = 0; y < w->ClientRect().height() && at.y() < 0; ++y) {
        Variant v;
        if (Query(at.x(), y, &v) == S_OK && v.vt() == VT_BSTR)
            at.setY(y);
    }
    ASSERT_GE(at.y(), 0);
    // Qt takes a tooltip away a moment after it is told to.
    const auto tipGone = [] { return QTest::qWaitFor([] { return !QToolTip::isVisible(); }); };
    const auto resize = [&](int height) {
        w->resize(600, height);
        QApplication::processEvents();
    };
    const struct {
        const char* way;
        std::function<void()> move;
        bool moves = true;  // the time at the right edge or the scale changes
    } ways[] = {
        {"Page Down", [&] { QTest::keyClick(w, Qt::Key_PageDown); }},
        {"the scroll bar",
         [&] { w->ScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd); }},
        {"the wheel", [&] { Wheel(120, Qt::NoModifier); }},
        {"the wheel with Shift", [&] { Wheel(120, Qt::ShiftModifier); }},
        {"a time set from outside, as a click in the log does",
         [&] { plot_->put_Offset(Offset() + 600000); }},
        {"a new paper speed", [&] { plot_->put_Aspect(3000); }},
        {"a new time scale", [&] { plot_->put_TimeScale(Scale() * 2); }},
        {"a new layout", [&] { plot_->Redraw(); }, false},
        {"a new height", [&] { resize(250); }},
    };
    for (const auto& way : ways) {
        for (const bool popup : {true, false}) {
            SCOPED_TRACE(::testing::Message() << way.way << (popup ? ", pop-up" : ", tooltip"));
            resize(300);
            plot_->put_Aspect(6000);
            plot_->put_Offset(900000);
            const LONG before = Offset();
            const LONG scaleBefore = Scale();
            answer->SetAnswer(popup ? Variant(complex->Identity())
                                    : Variant(Bstr("US1: 139 - 142")));
            w->HoverAt(at);
            ASSERT_EQ(w->Popup()->isVisible(), popup);
            ASSERT_EQ(w->TipShown(), !popup);

            way.move();
            if (way.moves) {
                ASSERT_TRUE(Offset() != before || Scale() != scaleBefore) << "nothing moved";
            }
            EXPECT_FALSE(w->Popup()->isVisible());
            EXPECT_FALSE(w->TipShown());
            if (!popup) {
                EXPECT_TRUE(tipGone());
                answer->SetAnswer(Variant(Bstr("US1: 120 - 125")));
                w->HoverAt(at);
                EXPECT_EQ(ShownTooltip(), "US1: 120 - 125");
            }
        }
    }
}

// The chart's own T/QRS trace: a mark answers the hover with its complex, which the pop-up
// draws upright (an empty parameter) in its body.
TEST_F(SimplePlotTest, HoverOverATqrsMarkShowsItsComplexInThePopup) {
    std::vector<std::string> draws;
    auto ecg = vora::store::TrackUnknown::CreateObject();
    for (LONG t = 300000; t <= 900000; t += 60000) {
        auto complex = testing::FakeEcgComplex::CreateObject(int8_t{20}, int8_t{0}, &draws);
        ASSERT_EQ(ecg->AddEvent(t, complex->Identity()), S_OK);
    }
    recording_->tracks["ECG Average"] = ecg.Get();
    LayOut();
    PlotWidget* w = Show(600, 400);
    plot_->put_Offset(900000);
    LONG column = 0;
    pm_->TimeToVisual(Scale(), 780000, &column);
    const int x = column - (plot_->Controller().Position() - w->ClientRect().width());
    int row = -1;
    for (int y = 0; y < w->ClientRect().height() && row < 0; ++y) {
        Variant v;
        if (Query(x, y, &v) == S_OK && v.vt() == VT_UNKNOWN)
            row = y;
    }
    ASSERT_GE(row, 0);

    draws.clear();
    w->HoverAt(QPoint(x, row));
    CPopupWindow* popup = w->Popup();
    ASSERT_TRUE(popup->isVisible());
    EXPECT_FALSE(w->TipShown());
    popup->grab();
    const RECT body = popup->Placement().body;
    char expected[80];
    std::snprintf(expected, sizeof expected, "Draw(%d,%d,%d,%d,) tqrs 20", body.left, body.top,
                  body.right, body.bottom);
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws.back(), expected);
}

// The event marks answer the mouse where the screen paints them: resting on each of five
// icons stacked at one time shows that mark's time and text alone, and resting on an ST
// box shows its ST event.
TEST_F(SimplePlotTest, RestingOnAnEventMarkShowsItsTimeAndText) {
    vora::datetime::SetUtcOffsetOverride(60);  // t = 0 is 14:40 in the log's texts
    constexpr LONG kConnected = 300000;
    constexpr LONG kSt = 700000;
    const char* const transducers[] = {"FECG", "US1", "US2", "TOCO", "IUP"};
    vora::visual::test::TrackBuilder log;
    for (const char* name : transducers)
        log.Transducer(kConnected, name, {{name, 1}});
    log.Add(kSt, "biphasic-tqrs", {{"ser", "1"}, {"status", "0"}});
    recording_->tracks["Events"] = ComPtr<ITrack>(log.Track());
    LayOut();
    PlotWidget* w = Show(600, 400);
    plot_->put_Offset(kConnected + 400 * Scale());
    const LONG left = plot_->Controller().Position() - w->ClientRect().width();
    const auto columnOf = [&](LONG t) {
        LONG column = 0;
        pm_->TimeToVisual(Scale(), t, &column);
        return static_cast<int>(column - left);
    };
    // The pixels a kind of mark paints: the screen with it differs from the screen without.
    const auto paintedBy = [&](const char* id) {
        pm_->ShowPlottable(Bstr(id), VARIANT_FALSE);
        const QImage without = Fresh();
        pm_->ShowPlottable(Bstr(id), VARIANT_TRUE);
        const QImage with = Fresh();
        QImage mask(with.size(), QImage::Format_Mono);
        mask.fill(0);
        for (int y = 0; y < with.height(); ++y) {
            for (int x = 0; x < with.width(); ++x)
                mask.setPixel(x, y, with.pixel(x, y) != without.pixel(x, y) ? 1 : 0);
        }
        return mask;
    };
    const auto bounds = [](const QImage& mask) {
        QRect r;
        for (int y = 0; y < mask.height(); ++y) {
            for (int x = 0; x < mask.width(); ++x) {
                if (mask.pixelIndex(x, y))
                    r |= QRect(x, y, 1, 1);
            }
        }
        return r;
    };
    const auto restOn = [&](QPoint at) {
        QTest::mouseMove(w, at);
        EXPECT_TRUE(QTest::qWaitFor([&] { return w->TipShown(); }, 5000)) << "no tooltip";
        return w->TipShown() ? ShownTooltip() : std::string();
    };

    // The icons lie in the event's column, the first 4 pixels below the 16-pixel time line
    // and each further one 16 pixels lower; each answers for itself.
    const QImage icons = paintedBy("Events");
    const int x = columnOf(kConnected);
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(transducers[k]);
        const QRect cell(x, 20 + 16 * k, 16, 16);
        ASSERT_FALSE(bounds(icons.copy(cell)).isEmpty()) << "no icon painted there";
        EXPECT_EQ(restOn(cell.center()), std::string("14:45 ") + transducers[k] + " connected");
    }

    const QRect box = bounds(paintedBy("STEvents"));
    ASSERT_FALSE(box.isEmpty());
    EXPECT_NEAR(box.right(), columnOf(kSt), 1);
    EXPECT_EQ(restOn(box.center()), "14:52 Biphasic ST");
}

TEST_F(SimplePlotTest, AFailingElementShowsNothingAndTheWidgetGoesOn) {
    auto broken = Throwing::CreateObject();
    pm_->put_TimeSliceTrack(
        ComPtr<ITrackByte>(testing::ByteTrack(testing::ClockDate(10, 0, 0), {{0, 1}}).Get()).Get());
    pm_->AddBand(0, 1);
    pm_->AddPlottable(Bstr("broken"), 0, 0, broken->Identity(), Variant());
    PlotWidget* w = Show();
    EXPECT_NO_THROW(Fresh());
    EXPECT_NO_THROW(w->HoverAt(QPoint(50, 50)));
    EXPECT_FALSE(w->TipShown());
    EXPECT_FALSE(w->Popup()->isVisible());
}

}  // namespace
}  // namespace vora::visual
