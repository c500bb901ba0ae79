/*
 * Tests LayOutComposite through the MultiView fixture, whose fake objects log each creation and
 * each call. Setting a recording's path runs the layout. The expected logs fix the order of page
 * creation and the plots' band settings, and the other checks cover captions, tab order, repeated
 * layouts, missing pages and a null view.
 */
#include "visual/views/CompositeLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "visual/views/CTabPageContainer.h"
#include "visual/views/MultiViewWidget.h"
#include "visual/views/tests/MultiViewFixture.h"

namespace vora::visual::testing {
namespace {

using Lines = std::vector<std::string>;

TEST_F(MultiViewTest, CompositeLayoutAddsThePagesAndSplitsTheBandsBetweenThePlots) {
    ComPtr<MultiView> view = MakeView();
    config->put_TimeScale(2);
    // Cleared so that only the layout triggered by put_Path is compared.
    log->clear();
    ASSERT_EQ(view->put_Path(Bstr("/rec/a.VOR")), S_OK);
    // The three pages are created first, in tab order; then each plot is reset to the whole chart
    // before its own bands and plottables are switched off.
    EXPECT_EQ(*log, (Lines{
                        "create VORVisual.DHTMLView",
                        "DHTMLView: init 214 238 ''",
                        "DHTMLView: channel Events",
                        "create VORVisual.DHTMLView",
                        "DHTMLView: init 225 - ''",
                        "DHTMLView: channel Header",
                        "DHTMLView: param show-patient-info 0",
                        "create VORVisual.ECGAverageView",
                        // Each plot gets the whole chart first (band 2 hidden, 2 cm/min).
                        "main: reset",
                        "main: separator 1-5",
                        "main: band 2 off",
                        "main: aspect 3000",
                        "overview: reset",
                        "overview: separator 1-5",
                        "overview: band 2 off",
                        "overview: aspect 3000",
                        // Then its own part of it.
                        "main: band 6 off",
                        "main: band 8 off",
                        "main: band 7 off",
                        "main: redraw",
                        "overview: band 4 off",
                        "overview: band 5 off",
                        "overview: band 6 off",
                        "overview: band 7 off",
                        "overview: band 0 off",
                        "overview: plottable Events off",
                        "overview: plottable STEvents off",
                        "overview: plottable MHRDisplay off",
                        "overview: separator 1-3",
                        "overview: redraw",
                    }));
    std::vector<std::string> captions;
    for (const MultiView::Page& p : view->Pages())
        captions.push_back(p.caption);
    EXPECT_EQ(captions, (Lines{"Event Log", "Info", "ECG Average"}));
    // Both plots and the three pages follow the recording.
    EXPECT_EQ(view->MemberCount(), 5u);
    // pages and plots are the fixture's records of the fakes it created; each must have been given
    // the recording.
    for (const auto& page : pages)
        EXPECT_NE(page->recording.Get(), nullptr);
    EXPECT_NE(plots[0]->recording.Get(), nullptr);
    EXPECT_NE(plots[1]->recording.Get(), nullptr);
}

TEST_F(MultiViewTest, PatientInfoSettingReachesTheInformationPage) {
    ComPtr<MultiView> view = MakeView();
    config->put_DisplayPatientInfo(VARIANT_TRUE);
    ASSERT_EQ(view->put_Path(Bstr("a.VOR")), S_OK);
    EXPECT_NE(std::find(log->begin(), log->end(), "DHTMLView: param show-patient-info 1"),
              log->end());
}

TEST_F(MultiViewTest, TabsAppearInLayoutOrderAndEachRebuildReplacesThem) {
    ComPtr<MultiView> view = MakeView();
    QWidget* widget = nullptr;
    ASSERT_EQ(view->CreateWidget(nullptr, &widget), S_OK);
    // The widget was made with no parent, so this pointer owns it and deletes it at the end of the
    // test.
    std::unique_ptr<QWidget> owner(widget);
    ASSERT_EQ(view->put_Path(Bstr("a.VOR")), S_OK);
    // Reset runs the layout a second time on the same widget.
    ASSERT_EQ(view->Reset(), S_OK);
    CTabPageContainer* tabs = static_cast<MultiViewWidget*>(view->Widget())->Tabs();
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), "Event Log");
    EXPECT_EQ(tabs->tabText(1), "Info");
    EXPECT_EQ(tabs->tabText(2), "ECG Average");
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(view->Pages().size(), 3u);
    // Six fake pages in total, three per layout, while the tab row still shows only three: the
    // second layout replaced the first one's tabs.
    EXPECT_EQ(pages.size(), 6u);  // made again by the second layout
}

TEST_F(MultiViewTest, LayoutGoesOnWithoutPagesAndRefusesNoView) {
    // With no view there is nothing to lay out, and the creator is never called.
    EXPECT_EQ(LayOutComposite(nullptr, LayoutSettings{}, false, CreateChartClass), E_FAIL);
    MultiViewFactories broken = Factories();
    // Pages that cannot be created are left out; the plots are still laid out.
    ComPtr<MultiView> bare;
    auto makeControl = broken.control;
    // Only the plot class can be created; every page's class reports that it is not registered.
    broken.control = [&](const std::string& progId, IUnknown** control) -> HRESULT {
        if (progId != "VorVisual.SimplePlot.1")
            return REGDB_E_CLASSNOTREG;
        return makeControl(progId, control);
    };
    ASSERT_EQ(MultiView::TryCreateObject(&bare, broken), S_OK);
    log->clear();
    ASSERT_EQ(bare->put_Path(Bstr("a.VOR")), S_OK);
    EXPECT_TRUE(bare->Pages().empty());
    // The overview's redraw is the last step of a full layout, so the plots were laid out even
    // with no pages.
    EXPECT_EQ(log->back(), "overview: redraw");
}

}  // namespace
}  // namespace vora::visual::testing
