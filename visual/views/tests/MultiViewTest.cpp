/*
 * Tests the composite view's behaviour outside IDispatch. Members share one offset, and the
 * container is told of each offset change made through the view or by a user's scroll. A failed
 * container event becomes error information. Only VARIANT_TRUE shows the overview and tab pages,
 * and the main plot fills the room they leave. Reset and Init remove and re-add members. A failed
 * load keeps the previous recording. Widgets can be made again. IdleConfiguration stands in for a
 * configuration that lays out nothing, and Connect advises an event sink on the view.
 */
#include "visual/views/MultiView.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/com/ErrorInfo.h"
#include "visual/views/CTabPageContainer.h"
#include "visual/views/MultiViewWidget.h"
#include "visual/views/tests/MultiViewFixture.h"

namespace vora::visual::testing {
namespace {

// Settings that lay out nothing.
class IdleConfiguration : public ComObject<IdleConfiguration, IViewConfiguration> {
  public:
    // Every setter succeeds, every getter returns E_NOTIMPL, and the load reports S_FALSE, so Init
    // sets nothing up.
    HRESULT Init(IVisual*) override { return S_OK; }
    HRESULT get_HDPI(LONG*) override { return E_NOTIMPL; }
    HRESULT put_HDPI(LONG) override { return S_OK; }
    HRESULT get_VDPI(LONG*) override { return E_NOTIMPL; }
    HRESULT put_VDPI(LONG) override { return S_OK; }
    HRESULT get_HRScaleType(EHRScale*) override { return E_NOTIMPL; }
    HRESULT put_HRScaleType(EHRScale) override { return S_OK; }
    HRESULT get_TimeScale(LONG*) override { return E_NOTIMPL; }
    HRESULT put_TimeScale(LONG) override { return S_OK; }
    HRESULT LoadFromRegistry(const Bstr&, VARIANT_BOOL) override { return S_FALSE; }
    HRESULT SaveToRegistry(const Bstr&, VARIANT_BOOL) override { return S_OK; }
    HRESULT get_DisplayPatientInfo(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT put_DisplayPatientInfo(VARIANT_BOOL) override { return S_OK; }
};

DWORD Connect(MultiView* view, IUnknown* sink) {
    ComPtr<IConnectionPoint> point;
    // The returned cookie is never used to unadvise. The sink stays connected while the view
    // lives.
    EXPECT_EQ(view->FindConnectionPoint(DMultiViewEvents::iid, &point), S_OK);
    DWORD cookie = 0;
    EXPECT_EQ(point->Advise(sink, &cookie), S_OK);
    return cookie;
}

TEST_F(MultiViewTest, MembersStayOnOneOffsetAndTheContainerHearsEachUserScrollOnce) {
    ComPtr<MultiView> view = MakeView();
    ASSERT_EQ(view->put_Path(Bstr("a.VOR")), S_OK);
    auto sink = EventSink::CreateObject();
    Connect(view.Get(), sink->Identity());

    ASSERT_EQ(view->put_Offset(300000), S_OK);
    plots[0]->UserScroll(360000);
    // A page's offset changed directly is overwritten by the next scroll that spreads through the
    // group.
    pages[0]->offset = -7;
    plots[1]->UserScroll(420000);

    // The container hears the view's put once and each plot's scroll once, with no extra event as
    // the offset reaches the other members.
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"1(300000)", "1(360000)", "1(420000)"}));
    for (const auto& plot : plots)
        EXPECT_EQ(plot->offset, 420000);
    for (const auto& page : pages)
        EXPECT_EQ(page->offset, 420000);
    LONG offset = 0;
    EXPECT_EQ(view->get_Offset(&offset), S_OK);
    EXPECT_EQ(offset, 420000);

    // Moving the view through IVisual tells the container nothing.
    ASSERT_EQ(view->put_TimeOffset(5000), S_OK);
    EXPECT_EQ(plots[1]->offset, 5000);
    EXPECT_EQ(sink->calls.size(), 3u);
}

TEST_F(MultiViewTest, ContainerFailureIsLeftAsErrorInformation) {
    ComPtr<MultiView> view = MakeView();
    auto sink = EventSink::CreateObject();
    sink->result = DISP_E_EXCEPTION;
    Connect(view.Get(), sink->Identity());
    // Error information is cleared first, so what is read afterwards came from the failed event.
    SetErrorInfo(0, nullptr);
    // The put succeeds even though the container's handler fails.
    EXPECT_EQ(view->put_Offset(1000), S_OK);
    ComPtr<IErrorInfo> info;
    ASSERT_EQ(GetErrorInfo(0, &info), S_OK);
    Bstr text;
    info->GetDescription(&text);
    EXPECT_EQ(text.Str(), "Not now.");
}

TEST_F(MultiViewTest, OnlyVariantTrueShowsTheOverviewAndTheTabPages) {
    ComPtr<MultiView> view = MakeView();
    QWidget* widget = nullptr;
    ASSERT_EQ(view->CreateWidget(nullptr, &widget), S_OK);
    std::unique_ptr<QWidget> owner(widget);
    widget->resize(800, 500);
    widget->show();
    auto* w = static_cast<MultiViewWidget*>(view->Widget());
    struct Case {
        VARIANT_BOOL put;
        bool shown;
    } cases[] = {
        {VARIANT_FALSE, false}, {1, false}, {VARIANT_TRUE, true}, {2, false}, {VARIANT_TRUE, true}};
    for (const Case& c : cases) {
        VARIANT_BOOL overview = 7, tabs = 7;
        ASSERT_EQ(view->put_OverviewVisible(c.put), S_OK);
        ASSERT_EQ(view->put_TabPagesVisible(c.put), S_OK);
        view->get_OverviewVisible(&overview);
        view->get_TabPagesVisible(&tabs);
        EXPECT_EQ(overview, c.shown ? VARIANT_TRUE : VARIANT_FALSE) << c.put;
        EXPECT_EQ(tabs, c.shown ? VARIANT_TRUE : VARIANT_FALSE) << c.put;
        EXPECT_EQ(w->OverviewHost()->isVisible(), c.shown) << c.put;
        EXPECT_EQ(w->Tabs()->isVisible(), c.shown) << c.put;
    }
    // The main plot takes the room of what is hidden.
    view->put_OverviewVisible(VARIANT_FALSE);
    view->put_TabPagesVisible(VARIANT_FALSE);
    EXPECT_EQ(w->MainPlotHost()->height(), w->height());
    EXPECT_EQ(w->MainPlotHost()->width(), w->width());
    view->put_OverviewVisible(VARIANT_TRUE);
    view->put_TabPagesVisible(VARIANT_TRUE);
    // The test expects the main plot within 1 pixel of UpperPaneHeight of the widget height minus
    // 4.
    const int upper = UpperPaneHeight(w->height() - 4);
    EXPECT_NEAR(w->MainPlotHost()->height(), upper, 1);
    EXPECT_EQ(w->Tabs()->width(), kTabPagesWidth);
}

TEST_F(MultiViewTest, ResetWithoutInitLeavesTheGroupEmpty) {
    MultiViewFactories f = Factories();
    // A configuration that lays out nothing: the group stays as Reset left it.
    f.configuration = [](IViewConfiguration** out) {
        return ComPtr<IViewConfiguration>(IdleConfiguration::CreateObject().Get()).CopyTo(out);
    };
    ComPtr<MultiView> view;
    ASSERT_EQ(MultiView::TryCreateObject(&view, f), S_OK);
    ASSERT_EQ(view->Init(), S_OK);
    // With nothing laid out, the two members counted after Init are the ones it creates itself.
    EXPECT_EQ(view->MemberCount(), 2u);
    ASSERT_EQ(view->Reset(), S_OK);
    EXPECT_EQ(view->MemberCount(), 0u);
    EXPECT_EQ(view->put_Offset(90000), S_OK);
    // Reset removed the plot, so the put at 90000 did not reach it.
    EXPECT_EQ(plots[0]->offset, 0);  // the group's offset, given when it joined
    ASSERT_EQ(view->Init(), S_OK);
    // Init adds the plot back and gives it the group's current offset.
    EXPECT_EQ(plots[0]->offset, 90000);
}

TEST_F(MultiViewTest, LoadingShowsWarnedRecordingsAndKeepsTheOldOneOnFailure) {
    ComPtr<MultiView> view = MakeView();
    Bstr path;
    EXPECT_EQ(view->get_Path(&path), S_OK);
    EXPECT_TRUE(path.IsNull());

    loadResult = S_FALSE;
    // S_FALSE is passed back to the caller, but the warned recording is still shown and given to
    // the plots.
    ASSERT_EQ(view->put_Path(Bstr("warned.VOR")), S_FALSE);
    ComPtr<IRecording> shown;
    view->get_Recording(&shown);
    ASSERT_NE(shown.Get(), nullptr);
    EXPECT_EQ(plots[0]->recording.Get(), shown.Get());

    loadResult = MakeHResult(0x80080002);
    EXPECT_EQ(view->put_Path(Bstr("missing.VOR")), MakeHResult(0x80080002));
    recordingCreation = REGDB_E_CLASSNOTREG;
    EXPECT_EQ(view->put_Path(Bstr("other.VOR")), REGDB_E_CLASSNOTREG);
    ComPtr<IRecording> still;
    view->get_Recording(&still);
    // Both a failed load and a failed creation leave the recording, the plots and the path as they
    // were.
    EXPECT_EQ(still.Get(), shown.Get());
    EXPECT_EQ(plots[0]->recording.Get(), shown.Get());
    EXPECT_EQ(view->get_Path(&path), S_OK);
    EXPECT_EQ(path.Str(), "warned.VOR");
}

TEST_F(MultiViewTest, TabbedControlsThatCannotBeMadeAreRefused) {
    ComPtr<MultiView> view = MakeView();
    ComPtr<IDispatch> control;
    EXPECT_EQ(view->AddTabbedControl(Bstr("X"), Bstr("Nope.Control"), &control), CO_E_CLASSSTRING);
    EXPECT_EQ(control.Get(), nullptr);
    // A null out pointer is checked only after the control is made, so the failing ProgID still
    // reports its own error first.
    EXPECT_EQ(view->AddTabbedControl(Bstr("X"), Bstr("Nope.Control"), nullptr), E_POINTER);
    // An empty caption is refused.
    EXPECT_EQ(view->AddTabbedControl(Bstr(), Bstr("VorVisual.Page"), &control), E_INVALIDARG);
    EXPECT_TRUE(view->Pages().empty());
    ASSERT_EQ(view->AddTabbedControl(Bstr("Mine"), Bstr("VorVisual.Page"), &control), S_OK);
    EXPECT_NE(control.Get(), nullptr);
    EXPECT_EQ(view->MemberCount(), 1u);
}

TEST_F(MultiViewTest, AWindowMadeAgainShowsThePagesAgain) {
    ComPtr<MultiView> view = MakeView();
    ASSERT_EQ(view->put_Path(Bstr("a.VOR")), S_OK);
    QWidget* widget = nullptr;
    ASSERT_EQ(view->CreateWidget(nullptr, &widget), S_OK);
    QWidget* second = nullptr;
    EXPECT_EQ(view->CreateWidget(nullptr, &second), E_UNEXPECTED);
    EXPECT_EQ(second, nullptr);
    delete widget;
    // Nothing of the closed window keeps reporting to the view.
    EXPECT_EQ(view->MemberCount(), 0u);
    ASSERT_EQ(view->CreateWidget(nullptr, &widget), S_OK);
    std::unique_ptr<QWidget> owner(widget);
    EXPECT_EQ(static_cast<MultiViewWidget*>(view->Widget())->Tabs()->count(), 3);
    // Remaking the widget shows three tabs again and brings the group back to five members.
    EXPECT_EQ(view->MemberCount(), 5u);
}

}  // namespace
}  // namespace vora::visual::testing
