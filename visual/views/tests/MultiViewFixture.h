/*
 * Fixture that builds a composite view whose factories hand out fakes and log what they create.
 * The first "VorVisual.SimplePlot.1" becomes the "main" plot and every later one the "overview".
 * Any other ProgID is logged and becomes a FakePage named after the part after the first dot,
 * except "Nope.Control", which fails. The configuration is a real ViewConfiguration that creates
 * the chart's classes. The recording factory returns a full fake recording carrying loadResult, or
 * fails with recordingCreation.
 */
#pragma once
// A composite view over stand-in plots and pages, with the real configuration laying out
// the chart's own classes.
#include <gtest/gtest.h>

#include "testing/TestApplication.h"
#include "visual/chart/tests/FakeRecording.h"
#include "visual/views/MultiView.h"
#include "visual/views/ViewConfiguration.h"
#include "visual/views/tests/FakeControls.h"

namespace vora::visual::testing {

class MultiViewTest : public ::testing::Test {
  protected:
    void SetUp() override { vora::testing::EnsureTestApplication(); }

    MultiViewFactories Factories() {
        MultiViewFactories f;
        f.control = [this](const std::string& progId, IUnknown** control) -> HRESULT {
            if (progId == "VorVisual.SimplePlot.1") {
                // Only an empty plots list gives "main", so a view that makes its plots again
                // names every new one "overview".
                auto plot = FakePlot::CreateObject(log, plots.empty() ? "main" : "overview");
                plots.push_back(plot);
                return ReturnInterface(plot, IID_IUnknown, reinterpret_cast<void**>(control));
            }
            log->push_back("create " + progId);
            if (progId == "Nope.Control")
                return CO_E_CLASSSTRING;
            // "VorVisual.Page" becomes "Page". A ProgID with no dot gives npos+1, which is 0, so
            // the whole name is kept.
            auto page = FakePage::CreateObject(log, progId.substr(progId.find('.') + 1));
            pages.push_back(page);
            return ReturnInterface(page, IID_IUnknown, reinterpret_cast<void**>(control));
        };
        f.configuration = [this](IViewConfiguration** out) {
            // Each call replaces config, so the test can only reach the most recent configuration.
            config = ViewConfiguration::CreateObject();
            config->SetObjectCreator(CreateChartClass);
            return ComPtr<IViewConfiguration>(config.Get()).CopyTo(out);
        };
        f.recording = [this](IRecording** out) {
            if (FAILED(recordingCreation))
                return recordingCreation;
            auto r = FullRecording(false);
            r->loadResult = loadResult;
            return ComPtr<IRecording>(r.Get()).CopyTo(out);
        };
        return f;
    }

    ComPtr<MultiView> MakeView() {
        ComPtr<MultiView> view;
        EXPECT_EQ(MultiView::TryCreateObject(&view, Factories()), S_OK);
        return view;
    }

    Log log = std::make_shared<std::vector<std::string>>();
    std::vector<ComPtr<FakePlot>> plots;
    std::vector<ComPtr<FakePage>> pages;
    ComPtr<ViewConfiguration> config;
    HRESULT recordingCreation = S_OK;
    HRESULT loadResult = S_OK;
};

}  // namespace vora::visual::testing
